/*
 * Shows the download list with the running file's figures and links them to a DloadManager in both
 * directions. Clicks, the document's update hints and the DownloadNotify message go to the
 * manager, which reports back through the DloadDisplay overrides. The widgets are built late, so
 * the figures are kept as strings in the view and copied to the labels by ShowFigures.
 * OnInitialUpdate must run before a click, hint or notification can have an effect, because it
 * creates the manager.
 */
#include "download/ui/CDloadView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "download/CDloadDoc.h"
#include "platform/BitmapIds.h"
#include "platform/Resources.h"
#include "platform/qt/MdiChildFrame.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/AccessibleLabel.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt {
namespace {

constexpr int ButtonSize = 40;

// An id without a bitmap file gives a null pixmap instead of an attempt to load an empty path.
QPixmap LoadBitmap(unsigned id) {
    const std::filesystem::path path = BitmapPath(id);
    return path.empty() ? QPixmap() : QPixmap(QString::fromStdString(path.string()));
}

// Fills one grid row, caption in column 0 and value in column 1, and returns just the value label,
// since the caption never changes.
QLabel* AddValue(QGridLayout* grid, int row, const char* caption, const char* name, QWidget* parent) {
    auto* value = new QLabel(parent);
    value->setObjectName(QString::fromLatin1(name));
    value->setMinimumWidth(60);
    grid->addWidget(new QLabel(ToQString(caption), parent), row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

} // namespace

// The manager isn't made here because it needs the document; m_manager stays null until
// OnInitialUpdate, and every use checks for that.
CDloadView::CDloadView(DloadViewServices services, QWidget* parent)
    : ViewWidget(parent), m_services(std::move(services)) {}

CDloadView::~CDloadView() = default;

// Goes through EnsureContents, as the other accessors do, so the first line appended to a still
// minimised window finds a list to land in. Reading m_list directly could give null.
CPictureListBox* CDloadView::List() const {
    EnsureContents();
    return m_list;
}

QLabel* CDloadView::RunningName() const {
    EnsureContents();
    return m_running;
}

QLabel* CDloadView::Percentage() const {
    EnsureContents();
    return m_percentage;
}

QLabel* CDloadView::RunningDetails() const {
    EnsureContents();
    return m_details;
}

QLabel* CDloadView::FileCount() const {
    EnsureContents();
    return m_fileCount;
}

QLabel* CDloadView::KilobyteTotal() const {
    EnsureContents();
    return m_kilobytes;
}

void CDloadView::BuildContents() {
    auto* layout = new QVBoxLayout(this);
    auto* running = new QGridLayout;
    m_running = AddValue(running, 0, "In scaricamento:", "runningName", this);
    m_percentage = new QLabel(this);
    m_percentage->setObjectName(QStringLiteral("percentage"));
    running->addWidget(m_percentage, 0, 2);
    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("runningDetails"));
    // Wide enough for the line of a large file, so the time left is not cut.
    m_details->setMinimumWidth(m_details->fontMetrics().horizontalAdvance(
        QStringLiteral("65536 KB di 65536 KB - 99999 KB/s - 9:59 rimanenti")));
    // Row 1 spans all three columns, below the caption, name and percentage of row 0.
    running->addWidget(m_details, 1, 0, 1, 3);
    layout->addLayout(running);

    auto* listCaption = new QLabel(QStringLiteral("File:"), this);
    layout->addWidget(listCaption);
    m_list = new CPictureListBox(this);
    m_list->setObjectName(QStringLiteral("fileList"));
    SetLabelFor(*listCaption, *m_list);
    // Several lines can be selected at once, so the handlers below pass on a set of line indexes
    // rather than a single one.
    m_list->SetSelection(CPictureListBox::Selection::Extended);
    // Room for the size of a 64 MB file before the name.
    constexpr int NameTabStop[] = {36};
    m_list->SetTabStops(NameTabStop);
    layout->addWidget(m_list, 1);

    auto* bottom = new QHBoxLayout;
    auto* totals = new QGridLayout;
    m_fileCount = AddValue(totals, 0, "N. file:", "fileCount", this);
    m_kilobytes = AddValue(totals, 1, "KB totali:", "kilobyteTotal", this);
    bottom->addLayout(totals);
    // The stretch takes the free width, which keeps the buttons added after it at the far end of
    // the row.
    bottom->addStretch();
    // The pictures say nothing to a screen reader: each button is named.
    const auto addButton = [this, bottom](const char* name, const char* caption) {
        auto* button = new CPictureButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(QString::fromLatin1(caption));
        button->setAccessibleName(button->toolTip());
        button->setFixedSize(ButtonSize, ButtonSize);
        bottom->addWidget(button);
        return button;
    };
    m_information = addButton("informationButton", "Informazioni sul file");
    m_delete = addButton("deleteButton", "Elimina");
    m_resume = addButton("resumeButton", "Riprendi");
    m_pause = addButton("pauseButton", "Sospendi");
    layout->addLayout(bottom);

    // The handlers read m_manager at the time of the click, so the widgets may be built before the
    // manager exists; a click does nothing until then.
    connect(m_information, &QPushButton::clicked, this, [this] {
        if (m_manager)
            m_manager->RequestFileInformation(m_list->GetSelItems());
    });
    // Passes the whole selection, just like the information button, not only the line that was
    // double-clicked.
    connect(m_list, &CPictureListBox::DoubleClicked, this, [this] {
        if (m_manager)
            m_manager->RequestFileInformation(m_list->GetSelItems());
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (m_manager)
            m_manager->DeleteLines(m_list->GetSelItems(), Window());
    });
    connect(m_resume, &QPushButton::clicked, this, [this] {
        if (m_manager)
            m_manager->Resume();
    });
    connect(m_pause, &QPushButton::clicked, this, [this] {
        if (m_manager)
            m_manager->Pause(Window());
    });

    m_information->SetBitmap(LoadBitmap(bitmaps::ButtonDetails));
    m_delete->SetBitmap(LoadBitmap(bitmaps::ButtonDelete));
    m_resume->SetBitmap(LoadBitmap(bitmaps::ButtonResume));
    m_pause->SetBitmap(LoadBitmap(bitmaps::ButtonPause));
    // Hidden widgets take no room in the row, yet both stay connected and reachable through
    // Button. Resuming doesn't depend on its button: OnUpdate also does it for HintResume.
    m_resume->hide();
    m_pause->hide();
    ShowFigures();
}

// Each Show method stores its text before calling this. While the labels don't exist the call
// returns early and the text waits; the call at the end of BuildContents is there for such waiting
// figures.
void CDloadView::ShowFigures() {
    if (!ContentsBuilt())
        return;
    m_running->setText(m_shownName);
    m_percentage->setText(m_shownPercentage);
    m_details->setText(m_shownDetails);
    m_fileCount->setText(m_shownFileCount);
    m_kilobytes->setText(m_shownKilobytes);
}

WindowHandle CDloadView::Window() const {
    return Frame() ? Frame()->Handle() : NoWindow;
}

// With any other kind of document no manager is made, and later hints, notifications and clicks
// are ignored here. The closing ShowTotals makes both totals start as "0" instead of blank.
void CDloadView::OnInitialUpdate() {
    auto* list = dynamic_cast<CDloadDoc*>(GetDocument());
    if (!list)
        return;
    m_manager = std::make_unique<DloadManager>(
        DloadEnvironment{*list, m_services.requests, m_services.prompts, m_services.settings,
                         m_services.directories, m_services.indicators, m_services.viewFile},
        *this);
    m_manager->SetWindow(Window());
    ShowTotals(0, 0);
}

// Hints that arrive before the manager exists are dropped, not queued. The cast guards against a
// HintNewItem sent with no object or one of another type.
void CDloadView::OnUpdate(std::intptr_t hint, CObject* object) {
    if (!m_manager)
        return;
    if (hint == CDloadDoc::HintNewItem) {
        if (auto* item = dynamic_cast<ODloadItem*>(object))
            m_manager->OnNewItem(*item);
    } else if (hint == CDloadDoc::HintResume) {
        m_manager->Resume();
    }
}

// Returns 1 for a notification handed to the manager. Other messages, and notifications that come
// before there is a manager, go to the base class.
std::intptr_t CDloadView::OnWindowMessage(std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam) {
    if (message != msg::DownloadNotify || !m_manager)
        return ViewWidget::OnWindowMessage(message, wParam, lParam);
    m_manager->OnNotify(wParam, lParam);
    return 1;
}

void CDloadView::AppendLine(const std::string& text) {
    List()->AddEntry(text, 0, {}, 0);
}

void CDloadView::RemoveLine(int index) {
    List()->RemoveLine(index);
}

void CDloadView::ShowRunningName(const std::string& name) {
    m_shownName = ToQString(name);
    ShowFigures();
}

void CDloadView::ShowPercentage(const std::string& percentage) {
    m_shownPercentage = ToQString(percentage);
    ShowFigures();
}

void CDloadView::ShowRunningDetails(const std::string& details) {
    m_shownDetails = ToQString(details);
    ShowFigures();
}

// Plain decimal text without digit grouping: 3 files and 65536 KB are stored as "3" and "65536".
void CDloadView::ShowTotals(int fileCount, int kilobyteTotal) {
    m_shownFileCount = QString::number(fileCount);
    m_shownKilobytes = QString::number(kilobyteTotal);
    ShowFigures();
}

// The widgets are built even when the id turns out to be unknown, for which the result is null.
CPictureButton* CDloadView::Button(int id) const {
    EnsureContents();
    switch (id) {
    case InformationId:
        return m_information;
    case DeleteId:
        return m_delete;
    case ResumeId:
        return m_resume;
    case PauseId:
        return m_pause;
    default:
        return nullptr;
    }
}

} // namespace vnt
