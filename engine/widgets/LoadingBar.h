#pragma once

#include "engine/widgets/ImageView.h"

namespace engine {

/// A picture that fills from the left.
class LoadingBar : public ImageView {
public:
    static LoadingBar* create(const std::string& name, ImageSource source, float percent = 0);

    float percent() const { return percent_; }
    /// Clamped to 0..100.
    void setPercent(float percent);

private:
    float percent_ = 100;
};

}  // namespace engine
