/*
 * Shows a label and a progress bar for work done elsewhere, and starts that work by posting a
 * message when first shown. SetLabel() and SetPos() update the display from outside; the cancel
 * button only rejects the dialog.
 */
#include "forum/ui/CDownloadProgressDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/ui/CProgressStatic.h"

namespace vnt {

CDownloadProgressDlg::CDownloadProgressDlg(MessageQueue& queue, WindowHandle window,
                                           std::uint32_t startMessage, QWidget* parent)
    : QDialog(parent), m_queue(queue), m_window(window), m_startMessage(startMessage) {
    setWindowTitle(QStringLiteral("Attendere"));
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    layout->addWidget(m_label);
    // An empty widget reserves the bar's room in the layout, and the bar attaches to it with 100
    // as its upper end.
    auto* place = new QWidget(this);
    place->setMinimumSize(260, 20);
    layout->addWidget(place);
    m_bar = new CProgressStatic(this);
    m_bar->Attach(place, 100);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CDownloadProgressDlg::SetLabel(const QString& text) {
    m_label->setText(text);
}

void CDownloadProgressDlg::SetPos(int position) {
    m_bar->SetPos(position);
}

int CDownloadProgressDlg::Position() const {
    return m_bar->Position();
}

void CDownloadProgressDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event at each showing, so without the flag hiding the dialog and showing it
    // again would post the start message twice.
    if (!m_started) {
        m_started = true;
        m_queue.Post(m_window, m_startMessage, 1, 0);
    }
}

} // namespace vnt
