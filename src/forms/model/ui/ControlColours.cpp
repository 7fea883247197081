/*
 * Turns a control's text and background colours into palette entries of its widget, with the role
 * choosing which entry counts as the background.
 */
#include "forms/model/ui/ControlColours.h"

#include <QPalette>
#include <QWidget>

#include "forms/model/OFormControl.h"

namespace vnt {
namespace {

QColor ToQColor(Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

} // namespace

void ApplyControlColours(QWidget& widget, const OFormControl& control, ColourRole role, const QColor& room) {
    if (role == ColourRole::System)
        return;
    QPalette palette = widget.palette();
    // A text colour equal to a default-made Rgb leaves the palette's own text colours in place.
    if (control.TextColour() != Rgb{}) {
        const QColor text = ToQColor(control.TextColour());
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
    }
    // Statics are painted on Window, edits and lists on Base; a colour put in the other entry
    // would not show.
    const QPalette::ColorRole background = role == ColourRole::Static ? QPalette::Window : QPalette::Base;
    if (control.BackgroundColour() == RoomBackground) {
        palette.setColor(background, room);
        if (role == ColourRole::Static) {
            // Statics over the room let the room's own background show.
            palette.setColor(QPalette::Button, room);
            widget.setAutoFillBackground(false);
        }
    } else if (control.HasBrush()) {
        palette.setColor(background, ToQColor(control.BackgroundColour()));
        if (role == ColourRole::Static) {
            palette.setColor(QPalette::Button, ToQColor(control.BackgroundColour()));
            // A plain child widget paints its palette background only with auto-fill on, so a
            // static with its own brush needs it.
            widget.setAutoFillBackground(true);
        }
    }
    widget.setPalette(palette);
}

} // namespace vnt
