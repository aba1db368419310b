#include "Classes/ui/ToastPanel.h"

#include "engine/widgets/ImageView.h"

engine::ImageView* createToastPanel(engine::Size size) {
    constexpr engine::Rect kStretchedPart{16, 16, 5, 5};
    auto* panel = engine::ImageView::create("local/kelto_toast_back0.png", engine::ImageSource::File);
    panel->setSlice(kStretchedPart);
    panel->setSize(size);
    return panel;
}
