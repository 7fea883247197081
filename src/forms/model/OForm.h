#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/model/FormServices.h"
#include "forms/model/OFormControl.h"

namespace vnt {

class CDocument;
class ControlParent;
class ControlWindow;

struct FormExtent {
    int width = 0;
    int height = 0;
};

// A server form: its controls in description order, its number, name and
// title. Controls get the ids 5000 upwards as they are added. The form routes
// the room's control notifications, builds the value records its submissions
// send, and sends "ENDVISIT <number>" when it is destroyed with a number.
class OForm {
public:
    static constexpr int FirstControlId = 5000;

    explicit OForm(FormServices& services) : m_services(services) {}
    ~OForm();
    OForm(const OForm&) = delete;
    OForm& operator=(const OForm&) = delete;

    FormServices& Services() const { return m_services; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Title() const { return m_title; }
    void SetTitle(std::string title) { m_title = std::move(title); }
    std::int32_t Number() const { return m_number; }
    void SetNumber(std::int32_t number) { m_number = number; }

    // Takes the control, gives it the next id and makes this form its owner.
    OFormControl& AddControl(std::unique_ptr<OFormControl> control);
    const std::vector<std::unique_ptr<OFormControl>>& Controls() const { return m_controls; }
    // Asks each control in turn for its window; windowless ones stay listed.
    void CreateControls(ControlParent& parent);

    // By name without regard to the case of A to Z; the first in list order.
    OFormControl* FindControl(std::string_view name) const;
    OFormControl* FindControlById(int id) const;
    OFormControl* FindControlByWindow(const ControlWindow* window) const;
    // Largest right edge + 2 bx, largest bottom edge + by.
    FormExtent GetExtent() const;

    // A room's command (id in the low 16 bits, notification in the high 16)
    // for one of the form's controls: the room becomes the target and the
    // control acts. False when the form does not handle it.
    bool RouteCommand(CDocument& room, std::uint32_t command, std::intptr_t extra);

    // The records of every control with a value type, in control order (the
    // closing zero byte is not part of them); nothing when a value cannot be
    // read, the control having told the user why.
    std::optional<std::string> BuildValueRecords();

private:
    FormServices& m_services;
    std::vector<std::unique_ptr<OFormControl>> m_controls;
    std::int32_t m_number = 0;
    std::string m_name;
    std::string m_title;
    int m_nextId = FirstControlId;
};

} // namespace vnt
