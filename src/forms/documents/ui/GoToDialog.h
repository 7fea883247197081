#pragma once

#include <QDialog>

class QLineEdit;

namespace vnt {

class CommandSender;

// "Seleziona il servizio": the user types the name of a service; OK asks
// the server for it and closes as confirmed, also when the request was
// refused because one of the same kind is still running.
class GoToDialog final : public QDialog {
    Q_OBJECT
public:
    explicit GoToDialog(CommandSender& sender, QWidget* parent = nullptr);

    QLineEdit* ServiceEdit() const { return m_service; }

    void accept() override;

private:
    CommandSender& m_sender;
    QLineEdit* m_service = nullptr;
};

} // namespace vnt
