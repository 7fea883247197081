#pragma once

#include <cstdint>

#include "wire/RequestNames.h"
#include "platform/StringIds.h"

namespace vnt {

class ItemCache;
class OFormControl;

// GETITEMCONTROL for a control of a form, under the name code of the
// control's kind. A control outside any form asks nothing.
void RequestControlItem(ItemCache& items, const OFormControl& control, const RequestName& name,
                        std::uint32_t number);

// The client's error box (title 10006, stop icon) with the text of string id,
// through the prompts of the control's form.
void ShowControlError(const OFormControl& control, unsigned textId);

} // namespace vnt
