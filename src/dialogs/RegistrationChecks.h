#pragma once

#include <optional>
#include <string_view>

#include "platform/Prompts.h"
#include "settings/PreferenceValues.h"

namespace vnt {

// Why a registration page may not be left: the box to show and the control
// that takes the focus.
struct PageRefusal {
    int control;
    MessageBoxRequest box;
};

// "Dati Personali", in the order the checks are made: consent, user name
// (given, well formed), password, address, first name, surname, postal
// code, city, province, birth date (gg/mm/aa), confirmation. Company,
// hobbies and telephone may be empty.
std::optional<PageRefusal> CheckPersonalPage(const RegistrationData& data, std::string_view confirmation,
                                             bool consent);
// "Informazioni addizionali": every list is required, in the order
// profession, sex, work area, access line, purpose, place, how learnt, wishes.
std::optional<PageRefusal> CheckAdditionalPage(const RegistrationData& data);

} // namespace vnt
