#pragma once

#include <memory>

#include "forms/model/ui/ControlWindowContext.h"
#include "forms/model/ControlWindow.h"

class QWidget;

namespace vnt {

class OFormControl;

// Makes the window of a control as its description says: the widget of its
// kind as a child of parent, at the control's rectangle, with its styles,
// colours, font, text or check state and (for pictures) its item, visible
// when the control is. User actions are reported through the context. Null
// for the windowless kinds.
std::unique_ptr<ControlWindow> CreateControlWindow(OFormControl& control, QWidget& parent,
                                                   const ControlWindowContext& context);

} // namespace vnt
