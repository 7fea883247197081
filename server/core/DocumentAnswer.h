#pragma once

#include "core/Answer.h"
#include "core/ContentStore.h"

namespace vntd {

// Opens a document in a form of its own (the "DOCUMENTO" template): the
// answer carries the document's text and picture as item packets ahead of
// the script, so the client finds them in its cache when the form is built.
void AnswerDocument(ContentStore& store, const Document& document, Answer& answer);

// An item packet that writes one item into the client's cache.
void AddItemPacket(const Item& item, Answer& answer);

} // namespace vntd
