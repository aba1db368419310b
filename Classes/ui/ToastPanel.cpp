/*
 * Stretches a nine-slice picture, so the rim keeps its thickness as the panel grows.
 */
#include "Classes/ui/ToastPanel.h"

#include "engine/widgets/ImageView.h"

engine::ImageView* createToastPanel(engine::Size size) {
    return engine::ImageView::createSliced("local/kelto_toast_back0.png", {16, 16, 5, 5}, size);
}
