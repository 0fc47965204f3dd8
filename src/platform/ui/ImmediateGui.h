#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/SceneService.h"

namespace zp {

class Scene;

// The immediate-mode interface: once a frame, after the scene's update, the
// window runs its pass, in which the listeners of onGUI put down labels;
// the window draws them over everything, from the top-left corner
// downwards in the order given, without a background. Nothing is kept
// from one pass to the next.
class ImmediateGui : public SceneService {
public:
    struct Label {
        std::string text;
        Color color = Color::White();
        int fontSize = 36;  // canvas pixels
    };

    static ImmediateGui& For(Scene& scene);
    // nullptr while nobody has asked for the scene's immediate-mode interface.
    static ImmediateGui* Find(const Scene& scene);

    // Raised by the pass; listeners call Label.
    Event<ImmediateGui> onGUI;

    // Runs the pass and returns its labels (valid until the next pass).
    std::span<const Label> RunPass();
    // A label in the running pass. Steady passes reuse their strings.
    void AddLabel(std::string_view text, Color color, int fontSize);

    // The labels of the last pass.
    std::span<const Label> labels() const { return {labels_.data(), count_}; }

private:
    std::vector<Label> labels_;  // the first count_ are the last pass's
    std::size_t count_ = 0;
};

}  // namespace zp
