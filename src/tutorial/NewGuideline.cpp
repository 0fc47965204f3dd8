/*
 * Opens the speech box with a given text and closes it, skipping an unset reference.
 */
#include "tutorial/NewGuideline.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace zp {

void NewGuideline::ShowDialog(const std::string& leads) {
    if (dialog) dialog->SetActive(true);
    if (text) text->text = leads;
}

void NewGuideline::HideDialog() {
    if (dialog) dialog->SetActive(false);
}

}  // namespace zp
