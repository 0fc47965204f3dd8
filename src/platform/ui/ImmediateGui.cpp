/*
 * Collects text labels by raising onGUI, with listeners adding to a list whose entries outlive the
 * pass.
 */
#include "platform/ui/ImmediateGui.h"

#include <memory>

#include "platform/core/Scene.h"

namespace zp {

ImmediateGui& ImmediateGui::For(Scene& scene) {
    if (ImmediateGui* gui = scene.FindService<ImmediateGui>()) return *gui;
    return scene.AddService(std::make_unique<ImmediateGui>());
}

ImmediateGui* ImmediateGui::Find(const Scene& scene) { return scene.FindService<ImmediateGui>(); }

std::span<const ImmediateGui::Label> ImmediateGui::RunPass() {
    // Only the count is reset; the entries stay so their string buffers can be refilled.
    count_ = 0;
    onGUI.Raise();
    return labels();
}

void ImmediateGui::AddLabel(std::string_view text, Color color, int fontSize) {
    // Growing may move the labels, which invalidates spans handed out earlier.
    if (count_ == labels_.size()) labels_.emplace_back();
    Label& label = labels_[count_++];
    label.text.assign(text);
    label.color = color;
    label.fontSize = fontSize;
}

}  // namespace zp
