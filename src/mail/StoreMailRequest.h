#pragma once

#include "forms/script/ServerRequest.h"

namespace vnt {

class OMailMessage;

// The "STOREMAIL" request of a message: kind N/R without an attachment, A/B
// with one (R and B ask for a return receipt), recipient, date and subject
// in double quotes (inner quotes doubled, line breaks as blanks), the size
// (text bytes plus the attachment's size when it can be read), then the
// attachment's file name.
// The text travels as data block 1 and the attachment as a file.
ServerRequest StoreMailRequest(const OMailMessage& message);

} // namespace vnt
