#pragma once

class QApplication;

namespace vnt {

// The Qt side of the application object's start-up: Qt's own texts in
// Italian, and dialogs on the classic light grey with black text.
void PrepareApplication(QApplication& application);

} // namespace vnt
