/*
 * Shows a forum's title, rights and last visit, and lets the user choose the area and the date
 * from which entries are listed. A choice of area or filter, or a new valid date, ends in Refresh,
 * which works out the date, clears the lists concerned and asks the server for their contents. The
 * chosen area is also written into the document, where the other pages read it. While m_filling is
 * set, changes the code itself makes to the combo boxes do not start a refresh. OnInitialUpdate
 * fills the page from the document, and AddArea then adds areas one at a time.
 */
#include "forum/ui/CForumOptions.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <ctime>

#include "forms/model/ScriptRunner.h"
#include "forms/script/CommandSender.h"
#include "forum/CForumDoc.h"
#include "forum/ui/CForumView.h"
#include "forum/ui/ForumWidgets.h"
#include "forum/ui/ForumWindowContext.h"
#include "platform/Prompts.h"
#include "platform/qt/QtText.h"
#include "settings/CheckDate.h"
#include "widgets/ui/CPictureButton.h"
#include "wire/RequestNames.h"

namespace vnt {

CForumOptions::CForumOptions(ForumWindowContext& context, QWidget* parent)
    : CTabPage(parent), m_context(context) {
    auto* layout = new QVBoxLayout(this);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("heading"));
    QFont heading(QStringLiteral("Times New Roman"));
    heading.setPixelSize(50);
    heading.setWeight(QFont::Normal);
    m_heading->setFont(heading);
    layout->addWidget(m_heading);

    auto* visit = new QHBoxLayout;
    visit->addWidget(new QLabel(QStringLiteral("Ultima visita :"), this));
    m_lastVisit = new QLabel(this);
    m_lastVisit->setObjectName(QStringLiteral("lastVisit"));
    visit->addWidget(m_lastVisit, 1);
    m_action = new QPushButton(this);
    m_action->setObjectName(QStringLiteral("action"));
    m_action->hide();
    visit->addWidget(m_action);
    layout->addLayout(visit);

    auto* rights = new QGroupBox(QStringLiteral("Diritti di accesso: "), this);
    auto* rightsLayout = new QVBoxLayout(rights);
    for (QLabel*& line : m_rights) {
        line = new QLabel(rights);
        rightsLayout->addWidget(line);
    }
    layout->addWidget(rights);

    auto* choices = new QGridLayout;
    m_areaLabel = new QLabel(QStringLiteral("Area:"), this);
    m_areas = new QComboBox(this);
    m_areas->setObjectName(QStringLiteral("areas"));
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("filter"));
    m_dateLabel = new QLabel(QStringLiteral("Data:"), this);
    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("date"));
    // Eight characters is also the length taken from the last visit and compared in eventFilter.
    m_date->setMaxLength(8);
    // The page watches the box's focus events itself, to act when the user leaves it and not at
    // each key.
    m_date->installEventFilter(this);
    choices->addWidget(m_areaLabel, 0, 0);
    choices->addWidget(m_areas, 0, 1);
    choices->addWidget(new QLabel(QStringLiteral("Selezione:"), this), 1, 0);
    choices->addWidget(m_filter, 1, 1);
    choices->addWidget(m_dateLabel, 2, 0);
    choices->addWidget(m_date, 2, 1);
    layout->addLayout(choices);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    m_policy = new QPushButton(QStringLiteral("Policy"), this);
    m_policy->setObjectName(QStringLiteral("policy"));
    m_close = MakeForumButton(this, "close", 194, "Chiudi il forum");
    buttons->addWidget(m_policy);
    buttons->addStretch();
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    // Qt raises this signal for changes made by code too, including the first item added to an
    // empty box, hence the flag.
    connect(m_areas, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            OnAreaChanged();
    });
    connect(m_filter, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            OnFilterChanged();
    });
    connect(m_policy, &QPushButton::clicked, this, &CForumOptions::AskPolicy);
    // The command is read from the document at the click, not kept from when the button was set
    // up.
    connect(m_action, &QPushButton::clicked, this, [this] {
        if (CForumDoc* document = Document())
            m_context.scripts.ExecuteCommands(document->Info().actionCommand);
    });
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (m_view)
            m_view->CloseWindow();
    });
}

CForumDoc* CForumOptions::Document() const {
    return dynamic_cast<CForumDoc*>(GetDocument());
}

// Without a forum document the page stays blank. The date box starts hidden because the filter
// starts on New, and the handler that would hide it is held off by m_filling.
void CForumOptions::OnInitialUpdate() {
    CForumDoc* document = Document();
    if (!document)
        return;
    const OForumInfo& info = document->Info();
    m_filling = true;
    // The texts must stand in the order of the DateFilter values, since the box's index is cast to
    // that type and back.
    for (const char* text : DateFilterTexts)
        m_filter->addItem(ToQString(text));
    m_filter->setCurrentIndex(static_cast<int>(DateFilter::New));
    m_filling = false;
    m_dateLabel->hide();
    m_date->hide();
    m_lastVisit->setText(ToQString(info.lastVisit));
    // Offers the date part of the last visit as the starting value. A shorter or empty string is
    // taken whole, as substr from 0 does not throw.
    m_date->setText(ToQString(info.lastVisit.substr(0, 8)));
    m_rights[0]->setText(ToQString(FilesRightLine(info.filesRight)));
    m_rights[1]->setText(ToQString(MessagesRightLine(info.messagesRight)));
    m_rights[2]->setText(ToQString(DocumentsRightLine(info.documentsRight)));
    m_heading->setText(ToQString(info.title));
    if (!info.actionCommand.empty()) {
        m_action->setText(ToQString(info.actionLabel));
        m_action->show();
    }
    // Only the controls are hidden; the boxes remain and can still be asked for their selection.
    if (info.news || info.noAreas) {
        m_areas->hide();
        m_areaLabel->hide();
    }
}

// Adds one area and selects it if it is the forum's current one. If the document has no area yet,
// the first to arrive is taken: with 0 stored, adding 5 and then 7 selects 5 and leaves it
// selected. With 7 stored, adding 5 changes nothing in the document, and adding 7 selects the
// second entry.
void CForumOptions::AddArea(const std::string& name, std::int32_t number) {
    CForumDoc* document = Document();
    if (!document)
        return;
    m_filling = true;
    m_areas->addItem(ToQString(name), QVariant(static_cast<uint>(number)));
    m_filling = false;
    const std::uint32_t current = document->Info().areaNumber;
    if (current == 0 || current == static_cast<std::uint32_t>(number)) {
        m_filling = true;
        m_areas->setCurrentIndex(current == 0 ? 0 : m_areas->count() - 1);
        m_filling = false;
        // Called by hand because the flag suppressed the signal, and because the index may not
        // have changed at all: Qt already selects the first item of an empty box.
        OnAreaChanged();
    }
}

std::string CForumOptions::SelectedAreaText() const {
    return m_areas->currentIndex() < 0 ? std::string() : FromQString(m_areas->currentText());
}

// Returns 0 when nothing is selected, the value AddArea treats as no area chosen.
std::uint32_t CForumOptions::SelectedAreaNumber() const {
    return m_areas->currentIndex() < 0 ? 0 : m_areas->currentData().toUInt();
}

void CForumOptions::OnAreaChanged() {
    CForumDoc* document = Document();
    if (!document || m_areas->currentIndex() < 0)
        return;
    // Keeps the low 16 bits, so 65541 would be stored as 5. It must be set before Refresh, which
    // plans its request from the document.
    document->Info().areaNumber = SelectedAreaNumber() & 0xFFFF;
    const std::string area = SelectedAreaText();
    document->SetAreaTitle(&area);
    Refresh();
}

// Goes through the box's signal, so choosing the filter that is already set starts no refresh.
void CForumOptions::SelectFilter(DateFilter filter) {
    m_filter->setCurrentIndex(static_cast<int>(filter));
}

// From needs a date first, so it shows the box and waits; the refresh then comes from eventFilter
// when the date has been changed. The other filters refresh at once.
void CForumOptions::OnFilterChanged() {
    const bool from = m_filter->currentIndex() == static_cast<int>(DateFilter::From);
    m_dateLabel->setVisible(from);
    m_date->setVisible(from);
    if (from)
        m_date->setFocus();
    else
        Refresh();
}

// Remembers the date when the box gains the focus and compares it when the focus leaves. Only a
// changed text is checked; a valid one refreshes the lists, an invalid one brings the focus back.
bool CForumOptions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_date && event->type() == QEvent::FocusIn) {
        m_dateOnFocus = FromQString(m_date->text().left(8));
    } else if (watched == m_date && event->type() == QEvent::FocusOut) {
        const std::string text = FromQString(m_date->text().left(8));
        if (text != m_dateOnFocus) {
            // Stored before the check, so another loss of focus with the same text does not start
            // a second check.
            m_dateOnFocus = text;
            std::string day, month, year;
            if (CheckDate(text, day, month, year, m_context.prompts))
                Refresh();
            else
                m_date->setFocus();
        }
    }
    // The event is passed on in every case, since the edit needs its focus events for itself.
    return CTabPage::eventFilter(watched, event);
}

// Turns the filter into a date, plans the request from the document and sends it. It stops with a
// message if no date results, and silently if the plan has no command line; in both cases the
// lists keep their contents.
void CForumOptions::Refresh() {
    CForumDoc* document = Document();
    if (!document)
        return;
    // With no selection the index is -1, which is raised to 0, the first filter.
    const auto filter = static_cast<DateFilter>(std::max(0, m_filter->currentIndex()));
    const std::optional<std::string> date =
        FilterDate(filter, document->Info().lastVisit, FromQString(m_date->text()), std::time(nullptr));
    if (!date) {
        MessageBoxRequest box;
        box.text = MissingDateText;
        m_context.prompts.ShowMessage(box);
        m_date->setFocus();
        return;
    }
    const RefreshPlan plan = PlanRefresh(document->Info(), *date);
    if (plan.line.empty())
        return;
    // Cleared before the request goes out, so that entries sent in answer are added to empty
    // lists. The plan names which of the three lists are affected.
    if (m_view)
        m_view->ClearLists(plan.files, plan.documents, plan.messages);
    ServerRequest request;
    request.name = request::ForumVisit;
    request.command = plan.line;
    m_context.document.sender.Send(request);
}

// The command carries the forum's number as decimal text: forum 12 gives "GETPOLICY 12".
void CForumOptions::AskPolicy() {
    CForumDoc* document = Document();
    if (!document)
        return;
    ServerRequest request;
    request.name = request::GetPolicy;
    request.command = "GETPOLICY " + std::to_string(document->Info().forumId);
    m_context.document.sender.Send(request);
}

} // namespace vnt
