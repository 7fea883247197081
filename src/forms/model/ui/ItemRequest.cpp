/*
 * Both helpers reach through a control to the form that owns it, one for the form's name to put in
 * a request, the other for the form's prompts. Without an owner they return silently, so callers
 * get no sign that nothing was sent or shown.
 */
#include "forms/model/ui/ItemRequest.h"

#include "forms/model/ItemCache.h"
#include "forms/model/OForm.h"
#include "forms/model/OFormControl.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"

namespace vnt {

void RequestControlItem(ItemCache& items, const OFormControl& control, const RequestName& name,
                        std::uint32_t number) {
    if (const OForm* form = control.Owner())
        items.RequestItem(name, form->Name(), control.Name(), number);
}

void ShowControlError(const OFormControl& control, unsigned textId) {
    const OForm* form = control.Owner();
    if (!form)
        return;
    MessageBoxRequest box;
    box.title = LoadString(ids::TitleClientError);
    box.text = LoadString(textId);
    box.icon = PromptIcon::Stop;
    form->Services().prompts.ShowMessage(box);
}

} // namespace vnt
