#pragma once

#include <cstdint>

namespace vnt {

class OCommandParser;
class OFormControl;
class OForm;
struct DialogUnits;
struct OForumInfo;

// Applies the attribute command just parsed (codes 10000-14999) to what the
// description is building; codes the target does not know change nothing.
void ApplyControlAttribute(OFormControl& control, std::uint16_t code, const OCommandParser& parser,
                           const DialogUnits& units);
void ApplyFormAttribute(OForm& form, std::uint16_t code, const OCommandParser& parser);
void ApplyForumAttribute(OForumInfo& forum, std::uint16_t code, const OCommandParser& parser);

} // namespace vnt
