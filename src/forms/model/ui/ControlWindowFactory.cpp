/*
 * Builds the Qt widget for a form control and wraps it in the ControlWindow through which the form
 * drives it. CreateControlWindow makes a short-lived Factory, whose Create picks one builder by
 * the control's class. The builder makes the widget as a child of the parent, sets up its look,
 * connects its signals to the context's callbacks where it has any to report, and places it. The
 * parent owns the widget, while the caller owns the returned window. Controls must be created in
 * the form's order, because fields are named from the static texts that came before them.
 */
#include "forms/model/ui/ControlWindowFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>

#include <algorithm>

#include "forms/model/ui/ButtonWindow.h"
#include "forms/model/ui/CheckButtonWindow.h"
#include "forms/model/ui/ComboBoxWindow.h"
#include "forms/model/ui/ControlColours.h"
#include "forms/model/ui/ControlFont.h"
#include "forms/model/ui/ControlLabels.h"
#include "forms/model/ui/EditWindow.h"
#include "forms/model/ui/FrameStatic.h"
#include "forms/model/ui/ItemPictureView.h"
#include "forms/model/ui/ItemPictureWindow.h"
#include "forms/model/ui/LabelWindow.h"
#include "forms/model/ui/ListBoxWindow.h"
#include "forms/model/ui/MultiLineEditWindow.h"
#include "forms/model/ui/PictureButtonWindow.h"
#include "forms/model/ui/RoomFont.h"
#include "forms/model/ui/ServiceListWindow.h"
#include "forms/model/ui/TabStopDelegate.h"
#include "forms/model/ui/TextCase.h"
#include "widgets/ui/CPictureButton.h"
#include "forms/model/OFormControl.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/CPictureListBox.h"
#include "widgets/ui/KeyActivation.h"

namespace vnt {
namespace {

// Password fields show '*' for each character, whatever the desktop's style.
class AsteriskStyle : public QProxyStyle {
public:
    // Qt asks the style for the mask character of a password field; other hints go on to the base
    // style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QRect GeometryOf(const OFormControl& control) {
    const PixelRect& r = control.Rectangle();
    // The clamp turns an inverted rectangle into an empty one: left 50 and right 40 give width 0,
    // not -10.
    return QRect(r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
}

void Place(QWidget& widget, const OFormControl& control) {
    widget.setObjectName(ToQString(control.Name()));
    widget.setGeometry(GeometryOf(control));
    // Visibility is set last, so a control that is shown appears at its final rectangle at once.
    widget.setVisible(control.Visible());
}

// Controls normally inherit the room font from the view; setting it again on
// every widget costs a font change event each (expensive for combo boxes).
void UseRoomFont(QWidget& widget) {
    const QFont room = RoomFont();
    if (widget.font() != room)
        widget.setFont(room);
}

void ApplyFont(QWidget& widget, const OFormControl& control) {
    // Height 0 means the control has no font of its own; a face name given without a height is
    // then ignored.
    if (control.FontHeight() != 0)
        widget.setFont(ControlFont(control.FontFace(), control.FontHeight()));
    else
        UseRoomFont(widget);
}

Qt::Alignment LabelAlignment(Alignment alignment) {
    switch (alignment) {
    case Alignment::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Left:
        break;
    }
    // Left ends here, and so would a value outside the enum.
    return Qt::AlignLeft | Qt::AlignTop;
}

QAbstractItemView::SelectionMode SelectionOf(ListSelection selection) {
    switch (selection) {
    case ListSelection::Multiple:
        return QAbstractItemView::MultiSelection;
    case ListSelection::Extended:
        return QAbstractItemView::ExtendedSelection;
    case ListSelection::Single:
        break;
    }
    return QAbstractItemView::SingleSelection;
}

OwnerDrawnList::Selection OwnerDrawnSelectionOf(ListSelection selection) {
    switch (selection) {
    case ListSelection::Multiple:
        return OwnerDrawnList::Selection::Multiple;
    case ListSelection::Extended:
        return OwnerDrawnList::Selection::Extended;
    case ListSelection::Single:
        break;
    }
    return OwnerDrawnList::Selection::Single;
}

// A horizontal dialog unit is a quarter of the base width: a stop at 30 with baseX 8 gives 30 * 8
// / 4 = 60 pixels. Multiplying before the integer division matters: with baseX 7 the stop lands at
// 52, while dividing first would give 30.
std::vector<int> TabStopPixels(const std::vector<int>& dialogUnits, int baseX) {
    std::vector<int> pixels;
    pixels.reserve(dialogUnits.size());
    for (const int stop : dialogUnits)
        pixels.push_back(stop * baseX / 4);
    return pixels;
}

// Return in a single-line field presses the room's default button, as in a dialog.
void PressDefaultButton(const QWidget& canvas) {
    for (QPushButton* button : canvas.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        // Only the first default button that is visible and enabled is pressed; with none, Return
        // does nothing here.
        if (button->isDefault() && button->isVisible() && button->isEnabled()) {
            // click() emits clicked, so the press reaches the room by the same path as the mouse.
            button->click();
            return;
        }
    }
}

// Holds references only, so it must not outlive the control, the parent or the context. The
// handlers it connects run long afterwards and therefore capture copies of what they need, never
// the Factory itself.
class Factory {
public:
    Factory(OFormControl& control, QWidget& parent, const ControlWindowContext& context)
        : m_control(control), m_parent(parent), m_context(context) {}

    std::unique_ptr<ControlWindow> Create() {
        switch (m_control.Class()) {
        case ControlClass::PushButton:
        case ControlClass::SearchButton:
            return PushButton();
        case ControlClass::CheckButton:
            return CheckButton();
        case ControlClass::Frame:
            return Frame();
        case ControlClass::Label:
            return Label();
        case ControlClass::Edit:
            return Edit();
        case ControlClass::MultiLineEdit:
            return MultiLine();
        case ControlClass::ComboBox:
            return Combo();
        case ControlClass::ListBox:
            return List();
        case ControlClass::ServiceList:
            return ServiceList();
        case ControlClass::ItemPicture:
            return Picture();
        case ControlClass::PictureButton:
            return PictureButton();
        case ControlClass::Placeholder:
        case ControlClass::IconPlaceholder:
        case ControlClass::WindowlessButton:
        case ControlClass::StateButton:
            break;
        }
        // The kinds without a widget end here, so the caller must be ready for null.
        return nullptr;
    }

private:
    // Call this in creation order: the name comes from the last static text registered so far.
    void Labelled(QWidget& field) const {
        if (m_context.labels)
            m_context.labels->Field(field);
    }

    // Copies the callback, the id and the code into the closure, because the signal fires after
    // this Factory is gone. A callback put into the context later does not reach controls already
    // made. An empty one is skipped, since calling an empty std::function throws.
    std::function<void()> Notifier(std::uint16_t code) const {
        return [notify = m_context.notify, id = m_control.Id(), code] {
            if (notify)
                notify(id, code);
        };
    }

    std::unique_ptr<ControlWindow> PushButton() {
        auto* button = new QPushButton(ToQString(m_control.Text()), &m_parent);
        UseRoomFont(*button);
        // Qt turns autoDefault on for buttons inside a QDialog; left on, a focused button could
        // take the default role from the one the form marked.
        button->setAutoDefault(false);
        button->setDefault(m_control.IsDefault());
        // With the System role this call returns at once, so the button keeps the desktop's
        // colours.
        ApplyControlColours(*button, m_control, ColourRole::System, m_context.roomBackground);
        // The button is also the context object of the connection, so the handler goes away with
        // it.
        QObject::connect(button, &QPushButton::clicked, button, Notifier(notification::Clicked));
        Place(*button, m_control);
        return std::make_unique<ButtonWindow>(button);
    }

    std::unique_ptr<ControlWindow> CheckButton() {
        auto* box = new QCheckBox(ToQString(m_control.Text()), &m_parent);
        UseRoomFont(*box);
        // Must come before SetCheck, which turns state 2 into a plain mark on a box that is not
        // three-state.
        box->setTristate(m_control.ThirdState());
        ApplyControlColours(*box, m_control, ColourRole::Static, m_context.roomBackground);
        Place(*box, m_control);
        auto window = std::make_unique<CheckButtonWindow>(box);
        window->SetCheck(m_control.CheckState());
        return window;
    }

    std::unique_ptr<ControlWindow> Frame() {
        auto* frame = new FrameStatic(m_control.FrameStyle(), &m_parent);
        // A frame may lie over other controls; mouse events pass through it so that it does not
        // swallow their clicks.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        ApplyControlColours(*frame, m_control, ColourRole::Static, m_context.roomBackground);
        Place(*frame, m_control);
        return std::make_unique<WidgetControlWindow>(frame);
    }

    std::unique_ptr<ControlWindow> Label() {
        auto* label = new QLabel(&m_parent);
        // Server texts are never markup: no links, no pictures fetched.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(LabelAlignment(m_control.TextAlignment()));
        if (m_control.Border()) {
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
        }
        ApplyFont(*label, m_control);
        ApplyControlColours(*label, m_control, ColourRole::Static, m_context.roomBackground);
        label->setText(ToQString(m_control.Text()));
        Place(*label, m_control);
        // Registers the text so that fields created after it can be named from it.
        if (m_context.labels)
            m_context.labels->StaticText(*label);
        return std::make_unique<LabelWindow>(label);
    }

    std::unique_ptr<ControlWindow> Edit() {
        auto* edit = new QLineEdit(&m_parent);
        edit->setFrame(m_control.Border());
        if (m_control.Password()) {
            auto* style = new AsteriskStyle;
            // QWidget::setStyle does not take ownership, so the edit is made the style's parent
            // and deletes it in the end.
            style->setParent(edit);
            edit->setStyle(style);
            edit->setEchoMode(QLineEdit::Password);
        }
        edit->setReadOnly(m_control.ReadOnly());
        ApplyFont(*edit, m_control);
        ApplyControlColours(*edit, m_control, ColourRole::Edit, m_context.roomBackground);
        auto window = std::make_unique<EditWindow>(edit, m_control, m_context.items);
        // SetText also applies the control's length limit, so it is needed even when the text is
        // empty.
        window->SetText(m_control.Text());
        // Case 0 means no forced case. The validator belongs to the edit, which is its parent.
        if (m_control.TextCase() != 0)
            edit->setValidator(new TextCaseValidator(m_control.TextCase(), edit));
        // The canvas is the edit's own parent and the connection ends with the edit, so the
        // captured pointer holds for as long as the handler can run.
        QObject::connect(edit, &QLineEdit::returnPressed, edit,
                         [canvas = &m_parent] { PressDefaultButton(*canvas); });
        Place(*edit, m_control);
        Labelled(*edit);
        return window;
    }

    std::unique_ptr<ControlWindow> MultiLine() {
        auto* edit = new MultiLineEdit(m_control, &m_parent);
        ApplyFont(*edit, m_control);
        ApplyControlColours(*edit, m_control, ColourRole::Edit, m_context.roomBackground);
        auto window = std::make_unique<MultiLineEditWindow>(edit, m_control, m_context.items);
        window->SetText(m_control.Text());
        Place(*edit, m_control);
        Labelled(*edit);
        return window;
    }

    std::unique_ptr<ControlWindow> Combo() {
        auto* combo = new QComboBox(&m_parent);
        UseRoomFont(*combo);
        // Only the drop-down list style forbids typing. This must come before the length limit,
        // because lineEdit() is null while the box is not editable.
        combo->setEditable(m_control.ComboBoxStyle() != ComboStyle::DropDownList);
        if (QLineEdit* edit = combo->lineEdit())
            edit->setMaxLength(32767);
        // Otherwise Return would add the typed text as a new row, and the rows would no longer
        // match the entries that EntryListWindow keeps beside them.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // activated comes from the user's choice and not from changes made in code, so lines set
        // by the server are not reported back.
        QObject::connect(combo, &QComboBox::activated, combo, Notifier(notification::SelectionChanged));
        Place(*combo, m_control);
        Labelled(*combo);
        // The inner line edit is a widget of its own to a screen reader. It copies the name the
        // box was given, so this must follow Labelled.
        if (QLineEdit* edit = combo->lineEdit())
            edit->setAccessibleName(combo->accessibleName());
        // The description's height includes the dropped-down list; the
        // closed box is as tall as its style makes it.
        const QRect area = GeometryOf(m_control);
        const int boxHeight = combo->sizeHint().height();
        combo->setGeometry(area.x(), area.y(), area.width(), boxHeight);
        const int rowHeight = std::max(1, combo->fontMetrics().height() + 2);
        // A described height of 120 with a 24-pixel box and a font height of 16 leaves 96 / 18 = 5
        // rows. At least one row remains when the description is no taller than the box.
        combo->setMaxVisibleItems(std::max(1, (area.height() - boxHeight) / rowHeight));
        return std::make_unique<ComboBoxWindow>(combo, m_control.Sorted());
    }

    std::unique_ptr<ControlWindow> List() {
        auto* list = new QListWidget(&m_parent);
        UseRoomFont(*list);
        list->setSelectionMode(SelectionOf(m_control.SelectionMode()));
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Lets the view measure one row and use that size for the others.
        list->setUniformItemSizes(true);
        const int baseX = m_context.units.x;
        // By the same quarter rule, 8 * baseX is 32 dialog units, or 64 pixels when baseX is 8.
        // The view does not own its delegate, so the list is passed as the parent.
        list->setItemDelegate(
            new TabStopDelegate(TabStopPixels(m_control.TabStops(), baseX), 8 * baseX, list));
        ApplyControlColours(*list, m_control, ColourRole::List, m_context.roomBackground);
        // Unlike the combo box's activated, this signal also follows changes made in code; whoever
        // changes the rows must block signals to keep the room from hearing of it, as
        // EntryListWindow::Clear does.
        QObject::connect(list, &QListWidget::itemSelectionChanged, list,
                         Notifier(notification::SelectionChanged));
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, Notifier(notification::DoubleClicked));
        // Uses the same code as a mouse double click, so the room handles both alike.
        new KeyActivation(*list, Notifier(notification::DoubleClicked));
        Place(*list, m_control);
        Labelled(*list);
        return std::make_unique<ListBoxWindow>(list, m_control.Sorted());
    }

    std::unique_ptr<ControlWindow> ServiceList() {
        auto* list = new CPictureListBox(&m_parent);
        UseRoomFont(*list);
        list->setFrameShape(QFrame::NoFrame);
        list->SetSelection(OwnerDrawnSelectionOf(m_control.SelectionMode()));
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Unlike List, this hands over the stops in dialog units with the base width beside them,
        // not converted to pixels.
        list->SetDialogBaseUnitX(m_context.units.x);
        list->SetTabStops(m_control.TabStops());
        ApplyControlColours(*list, m_control, ColourRole::List, m_context.roomBackground);
        QObject::connect(list, &CPictureListBox::SelectionChanged, list,
                         Notifier(notification::SelectionChanged));
        QObject::connect(list, &CPictureListBox::DoubleClicked, list, Notifier(notification::DoubleClicked));
        Place(*list, m_control);
        Labelled(*list);
        return std::make_unique<ServiceListWindow>(list);
    }

    std::unique_ptr<ControlWindow> Picture() {
        auto* view = new ItemPictureView(m_control.Border(), &m_parent);
        const Rgb colour = m_control.BackgroundColour();
        // RoomBackground stands for the room's actual colour, as in ApplyControlColours, but this
        // view takes its colour directly and not through the palette.
        view->SetBackground(colour == RoomBackground ? m_context.roomBackground
                                                     : QColor(colour.red, colour.green, colour.blue));
        QObject::connect(view, &ItemPictureView::DoubleClicked, view,
                         [notify = m_context.doubleClickPicture, id = m_control.Id()] {
                             if (notify)
                                 notify(id);
                         });
        Place(*view, m_control);
        auto window = std::make_unique<ItemPictureWindow>(view, m_control, m_context.items);
        // Number 0 stands for no item, so nothing is requested for it.
        if (m_control.ItemNumber() != 0)
            window->ShowItem(m_control.ItemNumber());
        return window;
    }

    std::unique_ptr<ControlWindow> PictureButton() {
        auto* button = new CPictureButton(ToQString(m_control.Text()), &m_parent);
        QObject::connect(button, &QPushButton::clicked, button, Notifier(notification::Clicked));
        // Geometry and name are set by hand instead of through Place, because showing the button
        // waits until its pictures have been requested.
        button->setGeometry(GeometryOf(m_control));
        button->setObjectName(ToQString(m_control.Name()));
        auto window = std::make_unique<PictureButtonWindow>(button, m_control, m_context.items);
        if (m_control.PictureKind() != PictureSource::None)
            window->LoadResource(m_control.PictureResource());
        // Runs after the resource picture, so when a control has both, the item is the last one
        // asked for.
        if (m_control.ItemNumber() != 0)
            window->ShowItem(m_control.ItemNumber());
        button->setVisible(m_control.Visible());
        return window;
    }

    OFormControl& m_control;
    QWidget& m_parent;
    const ControlWindowContext& m_context;
};

} // namespace

std::unique_ptr<ControlWindow> CreateControlWindow(OFormControl& control, QWidget& parent,
                                                   const ControlWindowContext& context) {
    return Factory(control, parent, context).Create();
}

} // namespace vnt
