#pragma once

#include "core/CommandDispatcher.h"
#include "core/ContentStore.h"

namespace vntd {

// What the forms send:
//   FILLSQL form query "text" ..., FILLFT form query "text" ...
//       -> SELROOM, CTLCLEAR and one ADDENTRY per row for the form's list.
//          The text must be the query's template filled in (QueryTemplate);
//          the values go to our own statement as parameters. Any other text
//          gets no script.
//   MAPTO "value" mapping ...  -> the document the value maps to
//   INSERTFORM n + data tag 9  -> the value records stored as a submission
//   DETAILFORM n + data tag 11 -> the detail form of the row chosen in the
//                                 form's list (its first int record)
void RegisterFormCommands(CommandDispatcher& dispatcher, ContentStore& store);

} // namespace vntd
