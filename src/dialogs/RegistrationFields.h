#pragma once

#include <array>
#include <span>
#include <string_view>

#include "settings/PreferenceValues.h"

namespace vnt {

// The fields of the two registration pages: control id, label, length
// limit and, for the personal data, the store's field.
struct RegistrationField {
    int control;
    std::string_view label;
    int limit;
    PersonalField field;
};

namespace registration {

// Controls of "Dati Personali" (template 109) beyond the personal data.
inline constexpr int UserName = 1012;
inline constexpr int Password = 1000;
inline constexpr int Confirmation = 1001;
inline constexpr int SavePassword = 1079;
inline constexpr int Consent = 1112;
inline constexpr int PrivacyNotice = 1070;
inline constexpr int UserNameLimit = 20;
inline constexpr int PasswordLimit = 15;

// Controls of "Informazioni addizionali" (template 220).
inline constexpr int WorkArea = 1091;
inline constexpr int HowLearnt = 1096;
inline constexpr int Purpose = 1099;
inline constexpr int Place = 1098;
inline constexpr int Profession = 1022;
inline constexpr int Sex = 1002;
inline constexpr int AccessLine = 1095;
inline constexpr int Wishes = 1097;

} // namespace registration

// The personal data fields of "Dati Personali", in the order they are laid out.
std::span<const RegistrationField> PersonalPageFields();

// A list of "Informazioni addizionali" with its initial items.
struct RegistrationList {
    RegistrationField field;
    bool sorted;
    bool typedTextAllowed;
    std::span<const std::string_view> items;
};
// In the page's order.
std::span<const RegistrationList> AdditionalPageLists();

} // namespace vnt
