#pragma once
// A picture revealed by a percentage: from its left edge to the right, or from its bottom upwards, as a glass fills.
//
//     auto& tea = add<ProgressBar>("ser_tea0.png", ProgressBar::Upwards, Place{.at = at(705, 335), .scale = s});
//     tea.setPercent(100);

#include <string>

#include "engine/node.h"
#include "picture.h"

namespace engine {

class ProgressBar : public Node {
public:
    enum Growth { FromLeft, Upwards };

    // Anchored at its centre unless the place says otherwise; its size is its whole picture's. It starts empty.
    ProgressBar(const std::string& picture, Growth growth, const Place& place = {});

    // Kept between 0 and 100.
    void setPercent(float percent);
    float percent() const { return percent_; }
    Growth growth() const { return growth_; }
    void setPicture(const std::string& picture);

    std::string describe() const override { return picture_.name; }

protected:
    void draw(DrawContext& context) const override;

private:
    Picture picture_;
    Growth growth_;
    float percent_ = 0;
};

}  // namespace engine
