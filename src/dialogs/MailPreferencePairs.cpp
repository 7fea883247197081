/*
 * Maps each mail kind to the preferences field behind it, so both boxes of a pair read and write
 * one stored integer.
 */
#include "dialogs/MailPreferencePairs.h"

namespace vnt {

int MailPreferences::*MailPreferencePairs::Member(MailKind kind) {
    switch (kind) {
    case MailKind::Urgent:
        return &MailPreferences::urgent;
    case MailKind::Normal:
        return &MailPreferences::normal;
    case MailKind::Attach:
        return &MailPreferences::attach;
    case MailKind::Advertising:
        break;
    }
    return &MailPreferences::advertising;
}

} // namespace vnt
