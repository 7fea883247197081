#pragma once

#include <memory>

#include "forms/model/CurrentTarget.h"
#include "forms/model/OForm.h"
#include "forms/model/OForumInfo.h"

namespace vnt {

// What the interpreter keeps from one script to the next: the current target
// and the form and forum record of a description block not yet handed to
// its document. Owned by the script executor; the target is the run's, so
// documents made before the executor can register with it.
struct InterpreterState {
    CurrentTarget& target;
    std::unique_ptr<OForm> pendingForm;
    std::unique_ptr<OForumInfo> pendingForum;
};

} // namespace vnt
