#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class ImageView;
}

/// The plain rimmed panel behind toasts, banners and short messages. It takes no touches.
engine::ImageView* createToastPanel(engine::Size size);
