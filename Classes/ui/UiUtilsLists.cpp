/*
 * Turns wheel notches into scrolling, and scroll positions into the range of items worth showing.
 * Hiding is built on the range report, and both use the list's single onScroll slot, so the later
 * of the two calls takes effect. The range is worked out from the average item height, which suits
 * lists with items of equal height.
 */
#include <algorithm>
#include <optional>

#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/widgets/ListView.h"

using namespace engine;

namespace {

constexpr float kPointsPerNotch = 120;
constexpr float kWheelScrollSeconds = 0.1f;

struct ItemRange {
    int first = 0;
    int last = 0;
};

void scrollByWheel(ListView& list, float notches) {
    const bool sideways = list.direction() == ListView::Direction::Horizontal;
    const Size hidden = list.innerSize() - list.size();
    const float range = sideways ? hidden.width : hidden.height;
    // Content that fits has nowhere to go, and the division below needs a range above 0.
    if (range <= 0) return;
    // Both forms give 0 at the start of the list and `range` at its end. The inner x runs from 0
    // down to -range, the inner y from -range up to 0.
    const float scrolled = sideways ? -list.innerPosition().x : list.innerPosition().y + range;
    // A wheel that is spun sends its next notch before the list has followed the last.
    const float percent = (scrolled + list.scrollStillToCome() + notches * kPointsPerNotch) / range * 100;
    // With a range of 600, 300 scrolled and nothing still to come, one notch gives (300 + 120) /
    // 600, or 70 percent. The clamp stops a fast spin at the end of the list.
    list.scrollToPercent(std::clamp(percent, 0.0f, 100.0f), kWheelScrollSeconds, false);
}

std::optional<ItemRange> itemsInView(ListView& list) {
    const int count = list.itemCount();
    if (count == 0) return std::nullopt;
    const ItemRange all{0, count - 1};
    const int contentHeight = static_cast<int>(list.innerSize().height);
    const int viewHeight = static_cast<int>(list.size().height);
    if (viewHeight <= 0 || contentHeight <= viewHeight) return all;

    const int itemHeight = contentHeight / count;
    if (itemHeight <= 0) return std::nullopt;
    const int span = viewHeight / itemHeight + 2;
    if (span >= count) return all;

    // Take 20 items, 2000 points of content and a view of 500: `span` is 5 + 2 = 7. At 1000
    // scrolled, `above` is 10 - 1 = 9, so items 9 to 16 are reported while 10 to 14 fill the view.
    const float scrolled = contentHeight - viewHeight + list.innerPosition().y;
    const int above = static_cast<int>(scrolled / contentHeight * count - 1);
    return ItemRange{std::max(above, 0), std::min(above + span, count - 1)};
}

}  // namespace

void UiUtils::bindMouseScrollListener(ListView* listView) {
    events().listenToWheel(listView)->onScroll = [listView](float notches, Vec2) {
        if (listView->isEnabled() && listView->isVisibleInTree()) scrollByWheel(*listView, notches);
    };
}

void UiUtils::getVisibleItemsOnListViewScroll(ListView* listView, std::function<void(int, int)> report) {
    listView->onScroll = [listView, report = std::move(report)] {
        if (const auto range = itemsInView(*listView)) notify(report, range->first, range->last);
    };
}

void UiUtils::setItemAutoHideForListView(ListView* listView) {
    // The range is measured by height alone, so it means nothing for a sideways list.
    if (listView->direction() == ListView::Direction::Horizontal) return;
    getVisibleItemsOnListViewScroll(listView, [listView](int first, int last) {
        for (int i = 0; i < listView->itemCount(); ++i)
            listView->item(i)->setVisible(i >= first && i <= last);
    });
}
