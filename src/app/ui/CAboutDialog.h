#pragma once

#include <QDialog>

class QLabel;

namespace vnt {

// The about box: the service's logo (when installed) and the client's
// version line "Client 32 Bit - V. 2.10a" in its text field.
class CAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget* parent = nullptr);
    QString VersionText() const;

private:
    QLabel* m_version = nullptr;
};

} // namespace vnt
