/*
 * Draws the selected pictures with captions onto one sheet. Pictures and captions alternate in a
 * single list that is rendered together, so an even index is a picture and the next one its
 * caption. A first pass over the images fixes their places and the size of the sheet, and a second
 * one draws them.
 */
#include "tools/bake/ContactSheet.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "tools/bake/Oven.h"
#include "tools/bake/Typeface.h"

namespace bake {
namespace {

constexpr int kSheetWidth = 1700;
constexpr int kGap = 10;
constexpr int kCaptionSize = 11;
constexpr int kCaptionHeight = 16;
constexpr Pixel kBackdrop{44, 58, 84, 255};

bool matches(const Picture& picture, const std::vector<std::string>& words) {
    const std::string text = picture.source + ' ' + picture.name;
    return words.empty() ||
           std::ranges::any_of(words, [&](const std::string& word) { return text.find(word) != text.npos; });
}

Picture captionOf(const Picture& picture) {
    std::string text = Path(picture.name).stem().string();
    // The name is pasted into markup, where these two characters would start a tag or an entity.
    std::erase_if(text, [](char letter) { return letter == '<' || letter == '&'; });
    const double width = std::ceil(textWidth(text) * kCaptionSize) + 2;
    return {.width = width,
            .height = kCaptionHeight,
            .svg = fmt::format(
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}">)"
                R"(<text y="{2}" font-size="{2}" font-family="{3}" fill="#b8c8e0">{4}</text></svg>)",
                width, kCaptionHeight, kCaptionSize, kTypeface, text)};
}

}  // namespace

Image contactSheet(const std::vector<Job>& jobs, const std::vector<std::string>& words, double zoom,
                   Problems& problems) {
    std::vector<Picture> pictures;  // Each is followed by its caption.
    for (const Job& job : jobs) {
        for (Picture picture : job.pictures) {
            if (!matches(picture, words)) continue;
            // Works on a copy, so the density of the job's own picture stays as it was.
            picture.density = zoom;
            pictures.insert(pictures.end(), {picture, captionOf(picture)});
        }
    }
    if (pictures.empty()) throw Error("no picture matches");
    // Pointers are taken only once the pictures are complete, because growing that vector would
    // move its elements.
    std::vector<const Picture*> list;
    list.reserve(pictures.size());
    for (const Picture& picture : pictures) list.push_back(&picture);
    const std::vector<Image> images = renderAll(list, problems);

    std::vector<std::pair<int, int>> places;
    int x = kGap, y = kGap, right = 0, bottom = 0;
    for (size_t i = 0; i < images.size(); i += 2) {
        const int width = std::max(images[i].width(), images[i + 1].width());
        // A picture at 820 that is 900 wide would end at 1720 and moves to the next row. The first
        // in a row always stays, even if it is wider than the sheet.
        if (x > kGap && x + width > kSheetWidth) {
            x = kGap;
            y = bottom;
        }
        places.insert(places.end(), {{x, y + kCaptionHeight}, {x, y}});
        x += width + kGap;
        right = std::max(right, x);
        // The tallest picture so far decides where the next row starts.
        bottom = std::max(bottom, y + kCaptionHeight + images[i].height() + kGap);
    }
    Image sheet(right, bottom, kBackdrop);
    for (size_t i = 0; i < images.size(); ++i) sheet.overlay(images[i], places[i].first, places[i].second);
    return sheet;
}

}  // namespace bake
