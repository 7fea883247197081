/*
 * Builds the sign-in form and turns its button clicks into calls on a ConnectAttempt. Text outside
 * the dialog is CP1252 bytes, so it is converted on its way into the widgets and back again when
 * Start is called. While the attempt runs, OnStatusText replaces the prompt and OnFinished ends
 * the dialog. Nothing here brings the hidden input fields back once Start has succeeded.
 */
#include "net/ui/CConnectDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include "net/ConnectionSettings.h"
#include "platform/Cp1252.h"
#include "platform/Resources.h"
#include "platform/qt/PngFile.h"
#include "widgets/ui/AccessibleLabel.h"

namespace vnt {
namespace {

QString FromCp1252(const std::string& text) {
    return QString::fromStdU16String(Cp1252ToUtf16(text));
}

std::string ToCp1252(const QString& text) {
    return Utf16ToCp1252(text.toStdU16String());
}

// Controls keep their resource ids, so tests and the tour find them by id.
template <typename Widget> Widget* Tagged(Widget* widget, int id) {
    // Id 1012 gives the object name "control1012". Returning the widget with its own type lets
    // creation, tagging and assignment share one expression.
    widget->setObjectName(QStringLiteral("control%1").arg(id));
    return widget;
}

} // namespace

// The attempt is handed this dialog before any widget exists. OnStatusText dereferences m_status,
// so it must not run until the body has created that label.
CConnectDialog::CConnectDialog(OCommunicationChannel& channel, NetContext& net, QWidget* parent)
    : QDialog(parent), m_net(net), m_attempt(std::make_unique<ConnectAttempt>(channel, net, this)) {
    setWindowTitle(QStringLiteral("Connessione a Varneta"));
    m_userLabel = Tagged(new QLabel(QStringLiteral("&Username:"), this), 1077);
    m_userEdit = Tagged(new QLineEdit(FromCp1252(net.settings.CurrentSignIn().userName), this), 1012);
    // QLineEdit counts UTF-16 units and ToCp1252 yields at most one byte per unit, so the
    // converted name cannot be longer than MaxUserName bytes.
    m_userEdit->setMaxLength(static_cast<int>(ConnectAttempt::MaxUserName));
    m_passwordLabel = Tagged(new QLabel(QStringLiteral("&Password:"), this), 1078);
    m_passwordEdit = Tagged(new QLineEdit(FromCp1252(net.settings.CurrentSignIn().password), this), 1000);
    m_passwordEdit->setMaxLength(static_cast<int>(ConnectAttempt::MaxPassword));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_status = Tagged(new QLabel(FromCp1252(ConnectAttempt::PromptText), this), 1034);
    m_status->setWordWrap(true);
    m_picture = Tagged(new QLabel(this), 1035);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(64, 64);
    m_picture->setAccessibleName(QStringLiteral("Varneta"));
    SetLabelFor(*m_userLabel, *m_userEdit);
    SetLabelFor(*m_passwordLabel, *m_passwordEdit);
    // The service's banner heads the dialog from its first page on.
    if (const auto bitmap = BitmapPath(135); !bitmap.empty())
        m_picture->setPixmap(LoadPngFile(bitmap));
    m_connect = Tagged(new QPushButton(QStringLiteral("&Collegati"), this), 3);
    m_connect->setDefault(true);
    m_cancel = Tagged(new QPushButton(QStringLiteral("&Annulla"), this), 2);
    m_cancel->hide();

    auto* fields = new QGridLayout;
    fields->addWidget(m_userLabel, 0, 0);
    fields->addWidget(m_userEdit, 0, 1);
    fields->addWidget(m_passwordLabel, 1, 0);
    fields->addWidget(m_passwordEdit, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_connect);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picture);
    layout->addWidget(m_status);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(m_connect, &QPushButton::clicked, this, &CConnectDialog::OnConnectClicked);
    connect(m_cancel, &QPushButton::clicked, this, &CConnectDialog::OnCancelClicked);
}

CConnectDialog::~CConnectDialog() = default;

void CConnectDialog::OnConnectClicked() {
    // When Start refuses, the form stays as it is and the user can change the input and press the
    // button again.
    if (!m_attempt->Start(ToCp1252(m_userEdit->text()), ToCp1252(m_passwordEdit->text()))) {
        return;
    }
    // The casts give the braced list a single element type; the members are pointers to three
    // different widget classes.
    for (QWidget* widget : {static_cast<QWidget*>(m_userLabel), static_cast<QWidget*>(m_userEdit),
                            static_cast<QWidget*>(m_passwordLabel), static_cast<QWidget*>(m_passwordEdit),
                            static_cast<QWidget*>(m_connect)}) {
        widget->hide();
    }
    // A disabled button ignores even click() from code, so no second Start can come from it.
    m_connect->setEnabled(false);
    m_cancel->show();
}

void CConnectDialog::OnCancelClicked() {
    // The dialog is not closed here; that is left to OnFinished.
    m_attempt->Cancel();
}

void CConnectDialog::OnStatusText(const std::string& text) {
    m_status->setText(FromCp1252(text));
}

void CConnectDialog::OnFinished(ConnectAttempt::Outcome outcome) {
    // Every outcome other than Certified rejects the dialog.
    if (outcome == ConnectAttempt::Outcome::Certified) {
        accept();
    } else {
        reject();
    }
}

} // namespace vnt
