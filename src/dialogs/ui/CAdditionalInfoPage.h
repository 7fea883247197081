#pragma once

#include <QWidget>
#include <map>
#include <optional>

#include "dialogs/RegistrationChecks.h"

class QComboBox;

namespace vnt {

// "Informazioni addizionali" (template 220): eight lists, all but the access
// line accepting typed text; the access line starts on its first item when
// the page is first shown.
class CAdditionalInfoPage : public QWidget {
    Q_OBJECT
public:
    explicit CAdditionalInfoPage(const RegistrationData& data, QWidget* parent = nullptr);

    void Opened();
    void Take(RegistrationData& data) const;
    std::optional<PageRefusal> Check(const RegistrationData& data) const { return CheckAdditionalPage(data); }

private:
    std::map<PersonalField, QComboBox*> m_lists;
    QComboBox* m_accessLine = nullptr;
};

} // namespace vnt
