/*
 * Lays out the logo, the subject buttons and the two lists, and links them to the primary
 * document. Clicks and double clicks go out as a subject id or a selected line index; the document
 * fills and reads the lists through the Lines methods, which pick the list box with ListOf. The
 * constructor creates all the widgets, and OnInitialUpdate adds the pictures later.
 */
#include "forms/documents/ui/CPrimaryView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "forms/documents/NavigationSubjects.h"
#include "platform/BitmapIds.h"
#include "platform/Resources.h"
#include "platform/qt/PngFile.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/AccessibleLabel.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt {

namespace {

constexpr int ButtonWidth = 104;
constexpr int ButtonHeight = 64;
constexpr int SubjectColumns = 3;

QPixmap LoadBitmap(unsigned id) {
    const std::filesystem::path path = BitmapPath(id);
    return LoadPngFile(path);
}

// The stretch of 1 lets the list take the column's spare height while its caption keeps its own,
// so two calls on one column share the height evenly.
CPictureListBox* AddList(QVBoxLayout* column, const char* caption, const char* name, QWidget* parent) {
    auto* label = new QLabel(ToQString(caption), parent);
    auto* list = new CPictureListBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    SetLabelFor(*label, *list);
    column->addWidget(label);
    column->addWidget(list, 1);
    return list;
}

} // namespace

CPrimaryView::CPrimaryView(QWidget* parent) : ViewWidget(parent) {
    auto* layout = new QVBoxLayout(this);

    // The logo sits centred in its frame however the window is sized.
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("logoFrame"));
    m_logo->setAccessibleName(QStringLiteral("Varneta"));
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setFrameShape(QFrame::Panel);
    m_logo->setFrameShadow(QFrame::Sunken);
    m_logo->setMinimumHeight(80);
    layout->addWidget(m_logo);

    auto* body = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    for (std::size_t i = 0; i < PrimarySubjects.size(); ++i) {
        const PrimarySubject& subject = PrimarySubjects[i];
        auto* button = new CPictureButton(ToQString(subject.caption), this);
        button->setObjectName(QStringLiteral("subject%1").arg(subject.id));
        button->setFixedSize(ButtonWidth, ButtonHeight);
        // The button is reached with the Tab key, but a mouse click does not move the focus to it.
        button->setFocusPolicy(Qt::TabFocus);
        const std::uint32_t id = subject.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
            if (CPrimaryDoc* document = Document())
                document->RunSubject(id);
        });
        // Each button keeps its subject's position in PrimarySubjects; OnInitialUpdate and
        // SubjectButton rely on the two arrays matching index by index.
        m_buttons[i] = button;
        const int index = static_cast<int>(i);
        // Fills the grid row by row: index 5 goes to row 5 / 3 = 1, column 5 % 3 = 2.
        grid->addWidget(button, index / SubjectColumns, index % SubjectColumns);
    }
    auto* buttons = new QVBoxLayout;
    buttons->addLayout(grid);
    // Takes up the height left below the grid, so the button rows stay together at the top when
    // the window grows.
    buttons->addStretch();
    body->addLayout(buttons);

    auto* lists = new QVBoxLayout;
    m_services = AddList(lists, "Servizi disponibili:", "servicesList", this);
    m_news = AddList(lists, "Annunci:", "newsList", this);
    body->addLayout(lists, 1);
    layout->addLayout(body, 1);

    connect(m_services, &CPictureListBox::DoubleClicked, this, [this] {
        if (CPrimaryDoc* document = Document())
            document->OpenService(m_services->GetCurSel());
    });
    connect(m_news, &CPictureListBox::DoubleClicked, this, [this] {
        if (CPrimaryDoc* document = Document())
            document->OpenNews(m_news->GetCurSel());
    });
}

CPrimaryView::~CPrimaryView() = default;

void CPrimaryView::OnInitialUpdate() {
    for (std::size_t i = 0; i < PrimarySubjects.size(); ++i)
        m_buttons[i]->SetBitmap(LoadBitmap(PrimarySubjects[i].bitmap));
    m_logo->setPixmap(LoadBitmap(bitmaps::ServiceLogo));
}

// Looked up at each use and not stored; null when the view has no document or one of another type,
// in which case the handlers do nothing.
CPrimaryDoc* CPrimaryView::Document() const {
    return dynamic_cast<CPrimaryDoc*>(GetDocument());
}

// Any value other than Services selects the announcements list.
CPictureListBox* CPrimaryView::ListOf(CPrimaryDoc::List list) const {
    return list == CPrimaryDoc::List::Services ? m_services : m_news;
}

void CPrimaryView::AddLine(CPrimaryDoc::List list, const std::string& text, const OListEntry& entry) {
    ListOf(list)->AddEntry(text, entry.kind, entry.label, entry.number);
}

void CPrimaryView::ClearLines(CPrimaryDoc::List list) {
    ListOf(list)->ResetContent();
}

const OListEntry* CPrimaryView::Entry(CPrimaryDoc::List list, int index) const {
    return ListOf(list)->GetEntry(index);
}

// Gives null for an id that is not in PrimarySubjects.
CPictureButton* CPrimaryView::SubjectButton(std::uint32_t id) const {
    for (std::size_t i = 0; i < PrimarySubjects.size(); ++i)
        if (PrimarySubjects[i].id == id)
            return m_buttons[i];
    return nullptr;
}

} // namespace vnt
