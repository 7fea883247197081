/*
 * Owns a form's controls, routes window notifications to them and gathers their values for
 * submission. AddControl hands out ids in order, CreateControls gives the controls their windows,
 * and RouteCommand later uses the id to find the control again. Before a control acts, the room is
 * made the current target, because the control's script addresses whatever target is set.
 * BuildValueRecords reads the controls back in list order.
 */
#include "forms/model/OForm.h"

#include <algorithm>
#include <new>

#include "forms/script/CommandSender.h"
#include "forms/model/CurrentTarget.h"
#include "forms/model/ValueRecord.h"
#include "forms/script/WordCompare.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace vnt {

namespace {

constexpr std::uint32_t Clicked = 0;
constexpr std::uint32_t SelectionChanged = 1;
constexpr std::uint32_t DoubleClicked = 2;

} // namespace

OForm::~OForm() {
    // Controls go first, while the form's other members and its services are still usable.
    m_controls.clear();
    if (m_number != 0) {
        ServerRequest request;
        request.name = request::EndVisitForm;
        // The cast writes the number unsigned: -1 is sent as 4294967295.
        request.command = "ENDVISIT " + std::to_string(static_cast<std::uint32_t>(m_number));
        request.waitsForAnswer = false;
        m_services.sender.Send(request);
    }
}

OFormControl& OForm::AddControl(std::unique_ptr<OFormControl> control) {
    // Ids rise from 5000 and are not reused. The control must not be null.
    control->SetId(m_nextId++);
    control->SetOwner(this);
    m_controls.push_back(std::move(control));
    // The reference stays valid when the list grows, since the vector moves only the owning
    // pointers.
    return *m_controls.back();
}

void OForm::CreateControls(ControlParent& parent) {
    for (const auto& control : m_controls)
        control->Create(parent);
}

OFormControl* OForm::FindControl(std::string_view name) const {
    for (const auto& control : m_controls)
        if (EqualsNoCase(control->Name(), name))
            return control.get();
    return nullptr;
}

OFormControl* OForm::FindControlById(int id) const {
    for (const auto& control : m_controls)
        if (control->Id() == id)
            return control.get();
    return nullptr;
}

OFormControl* OForm::FindControlByWindow(const ControlWindow* window) const {
    // Without this test a null window would match the first control that has none.
    if (!window)
        return nullptr;
    for (const auto& control : m_controls)
        if (control->Window() == window)
            return control.get();
    return nullptr;
}

FormExtent OForm::GetExtent() const {
    // Starting from zero gives an empty form only the margins. With units 8 by 16, a largest right
    // edge of 200 and bottom edge of 100 give 216 by 116.
    int right = 0;
    int bottom = 0;
    for (const auto& control : m_controls) {
        right = std::max(right, control->Rectangle().right);
        bottom = std::max(bottom, control->Rectangle().bottom);
    }
    const DialogUnits& units = m_services.units.Get();
    return {right + 2 * units.x, bottom + units.y};
}

bool OForm::RouteCommand(CDocument& room, std::uint32_t command, std::intptr_t) {
    // For example 0x00021389 splits into id 0x1389, which is 5001, and notification 2, a double
    // click.
    OFormControl* control = FindControlById(static_cast<int>(command & 0xFFFF));
    if (!control)
        return false;
    const std::uint32_t notification = command >> 16;
    // The control's script may close the room and destroy this form: after
    // the control has acted nothing here is touched again.
    CurrentTarget& target = m_services.target;
    switch (control->ClassKind()) {
    case 1:
    case 18:
        // Buttons report other notifications as unhandled, whereas the picture kinds below claim
        // them without acting.
        if (notification != Clicked)
            return false;
        target.Set(&room, TargetKind::Room);
        return control->OnClicked();
    case 2:
    case 6:
        if (notification != Clicked)
            return true;
        target.Set(&room, TargetKind::Room);
        // The result is dropped on purpose of the case: a picture click counts as handled whether
        // or not the control did anything.
        control->OnClicked();
        return true;
    case 13:
        if (notification != SelectionChanged)
            return false;
        target.Set(&room, TargetKind::Room);
        return control->OnSelectionChanged();
    case 14:
    case 15:
        if (notification == SelectionChanged) {
            target.Set(&room, TargetKind::Room);
            return control->OnSelectionChanged();
        }
        if (notification == DoubleClicked) {
            target.Set(&room, TargetKind::Room);
            return control->OnDoubleClicked();
        }
        return false;
    default:
        return false;
    }
}

std::optional<std::string> OForm::BuildValueRecords() {
    // The first pass only adds up sizes, so that memory is reserved once, before any value is
    // read. The second pass reads and appends.
    std::size_t size = 0;
    for (const auto& control : m_controls)
        size += ValueRecordSize(control->DataType(), control->GetDataLength());
    std::string records;
    try {
        // The extra byte leaves room for the closing zero, which is not appended here.
        records.reserve(size + 1);
    } catch (const std::bad_alloc&) {
        MessageBoxRequest box;
        box.title = LoadString(ids::TitleClientError);
        box.text = LoadString(ids::OutOfMemory);
        box.icon = PromptIcon::Stop;
        m_services.prompts.ShowMessage(box);
        return std::nullopt;
    }
    for (const auto& control : m_controls) {
        const std::uint8_t type = control->DataType();
        // Controls without a value type add nothing, so record positions need not match control
        // positions.
        if (!IsValueRecordType(type))
            continue;
        const std::uint16_t length = control->GetDataLength();
        if (IsTextType(type)) {
            const std::optional<std::string> text = control->GetText();
            // One unreadable value discards the records built so far; a submission is never
            // partial.
            if (!text)
                return std::nullopt;
            AppendTextRecord(records, type, length, *text);
        } else if (IsIntegerType(type)) {
            const std::optional<std::int32_t> number = control->GetNumber();
            if (!number)
                return std::nullopt;
            AppendIntegerRecord(records, type, length, *number);
        } else {
            const std::optional<double> real = control->GetReal();
            if (!real)
                return std::nullopt;
            AppendRealRecord(records, length, *real);
        }
    }
    return records;
}

} // namespace vnt
