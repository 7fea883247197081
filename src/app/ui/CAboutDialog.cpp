/*
 * Builds a small modal box with an optional logo beside the title and version, and an OK button
 * below. The constructor assembles everything, and VersionText reads the label back, so it returns
 * the text actually displayed.
 */
#include "app/ui/CAboutDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CClientApp.h"
#include "platform/BitmapIds.h"
#include "platform/Resources.h"
#include "platform/qt/PngFile.h"
#include "platform/qt/QtText.h"

namespace vnt {

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Informazioni su VNT"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    const QPixmap logo = LoadPngFile(BitmapPath(bitmaps::ServiceLogo));
    // A null pixmap adds no label at all, and the texts then fill the row.
    if (!logo.isNull()) {
        auto* picture = new QLabel(this);
        picture->setPixmap(logo);
        row->addWidget(picture, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("<b>Varneta</b>"), this);
    m_version = new QLabel(ToQString(CClientApp::AboutText()), this);
    m_version->setObjectName(QStringLiteral("versionText"));
    texts->addWidget(title);
    texts->addWidget(m_version);
    // The stretch takes up spare height, which keeps both lines at the top, level with the logo.
    texts->addStretch();
    row->addLayout(texts, 1);
    // The row was created without a parent; adding it here hands its ownership to the dialog's
    // layout.
    layout->addLayout(row);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    setMinimumWidth(300);
}

QString CAboutDialog::VersionText() const {
    return m_version->text();
}

} // namespace vnt
