/*
 * Builds the reader's widgets and copies the document's model into them. A choice in a combo box
 * goes to the model first, and the lists below it are then refilled from what the model holds.
 * Reading and deleting act on the line selected in the message list, looked up in the model by its
 * number. The model belongs to the document, so the methods that fill, read or delete fetch it
 * anew and do nothing when there is none.
 */
#include "forum/store/ui/COfflineReader.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "forum/store/COfflineReaderDoc.h"
#include "platform/BitmapIds.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/qt/MdiChildFrame.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/AccessibleLabel.h"
#include "widgets/ui/COutlineListBox.h"
#include "widgets/ui/CPictureButton.h"

namespace vnt {
namespace {

// A bitmap without a path gives a null pixmap, so its button is still made, with tool tip and
// accessible name.
QPixmap LoadBitmap(unsigned id) {
    const std::filesystem::path path = BitmapPath(id);
    return path.empty() ? QPixmap() : QPixmap(QString::fromStdString(path.string()));
}

} // namespace

// The widgets become children of this view, directly or once the outer layout is installed on it,
// so Qt deletes them with the view and the destructor has nothing to do.
COfflineReader::COfflineReader(Prompts& prompts, std::function<void(const StoredMessage&)> showMessage,
                               QWidget* parent)
    : ViewWidget(parent), m_prompts(prompts), m_showMessage(std::move(showMessage)) {
    setObjectName(QStringLiteral("dialog226"));
    m_forums = new QComboBox(this);
    m_forums->setObjectName(QStringLiteral("forumList"));
    m_areas = new QComboBox(this);
    m_areas->setObjectName(QStringLiteral("areaList"));
    m_list = new COutlineListBox(this);
    m_list->setObjectName(QStringLiteral("messageList"));
    m_count = new QLabel(QStringLiteral("0"), this);
    m_count->setObjectName(QStringLiteral("messageCount"));

    // Each list is named by the text before it, for a screen reader too.
    const auto label = [](const char* text, QWidget* named) { return NewLabelFor(ToQString(text), *named); };
    auto* grid = new QGridLayout;
    grid->addWidget(label("Forum", m_forums), 0, 0);
    grid->addWidget(m_forums, 0, 1);
    grid->addWidget(label("Area", m_areas), 1, 0);
    grid->addWidget(m_areas, 1, 1);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(label("Messaggi:", m_list));
    countRow->addWidget(m_count);
    countRow->addStretch();

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const char* name, unsigned bitmap, const char* tip) {
        auto* button = new CPictureButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->SetBitmap(LoadBitmap(bitmap));
        button->setToolTip(ToQString(tip));
        button->setAccessibleName(button->toolTip()); // the picture says nothing to a screen reader
        button->setFixedSize(40, 40);
        buttons->addWidget(button);
        return button;
    };
    m_read = addButton("readButton", bitmaps::ButtonOpen, "Leggi il messaggio");
    m_delete = addButton("deleteButton", bitmaps::ButtonDelete, "Cancella il messaggio");
    m_unused = addButton("unusedButton", bitmaps::ButtonReply, "");
    m_unused->hide(); // exists in the form, has no action
    m_close = addButton("closeButton", bitmaps::ButtonClose, "Chiudi");
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(countRow);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    // Qt sends this signal for changes made by code as well, hence the test of m_filling; index is
    // -1 when the box is emptied. Choosing a forum also chooses its first area, so both lists
    // below are refilled. When the model refuses the choice, the areas and messages shown stay.
    connect(m_forums, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        OfflineReaderModel* model = Model();
        if (!m_filling && model && index >= 0 && model->ChooseForum(static_cast<std::size_t>(index))) {
            FillAreas();
            FillMessages();
        }
    });
    connect(m_areas, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        OfflineReaderModel* model = Model();
        if (!m_filling && model && index >= 0 && model->ChooseArea(static_cast<std::size_t>(index)))
            FillMessages();
    });
    connect(m_list, &COutlineListBox::DoubleClicked, this, &COfflineReader::OnDoubleClick);
    connect(m_read, &QPushButton::clicked, this, &COfflineReader::ReadSelected);
    connect(m_delete, &QPushButton::clicked, this, &COfflineReader::DeleteSelected);
    connect(m_close, &QPushButton::clicked, this, &COfflineReader::CloseWindow);
}

COfflineReader::~COfflineReader() = default;

// The cast gives null both for a view without a document and for a document of another type. The
// pointer leads into the document, so it must not be kept beyond the document's life.
OfflineReaderModel* COfflineReader::Model() const {
    auto* document = dynamic_cast<COfflineReaderDoc*>(GetDocument());
    return document ? &document->Model() : nullptr;
}

void COfflineReader::OnInitialUpdate() {
    // A file that could not be opened leaves the window empty.
    FillForums();
}

// The close is queued because closing at once could destroy the frame, and this view with it,
// while the button's click is still being handled. Qt drops the queued call if the frame is
// destroyed first.
void COfflineReader::CloseWindow() {
    if (MdiChildFrame* frame = Frame())
        QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
}

// Only the four picture buttons are found here; the ids of the lists and of the count give null
// like any unknown id.
CPictureButton* COfflineReader::Button(int id) const {
    switch (id) {
    case ReadId:
        return m_read;
    case DeleteId:
        return m_delete;
    case CloseId:
        return m_close;
    case UnusedId:
        return m_unused;
    default:
        return nullptr;
    }
}

void COfflineReader::FillForums() {
    OfflineReaderModel* model = Model();
    if (!model)
        return;
    // Adding the first item to an empty combo box selects it and sends currentIndexChanged.
    // Without the flag the handler would call ChooseForum(0) in the middle of the loop, and a
    // model that had forum 2 chosen would be moved to forum 0 before its choice is read below.
    m_filling = true;
    m_forums->clear();
    for (const std::string& name : model->Forums())
        m_forums->addItem(ToQString(name));
    if (model->ChosenForum())
        m_forums->setCurrentIndex(static_cast<int>(*model->ChosenForum()));
    m_filling = false;
    // The handlers ignored the signals sent above, so the levels below are filled explicitly.
    FillAreas();
    FillMessages();
}

// Leaves the messages to the caller. m_filling is a plain flag, not a count: it is false when this
// returns, so FillForums must be done with its own combo box before calling here.
void COfflineReader::FillAreas() {
    OfflineReaderModel* model = Model();
    if (!model)
        return;
    m_filling = true;
    m_areas->clear();
    for (const std::string& name : model->Areas())
        m_areas->addItem(ToQString(name));
    if (model->ChosenArea())
        m_areas->setCurrentIndex(static_cast<int>(*model->ChosenArea()));
    m_filling = false;
}

void COfflineReader::FillMessages() {
    OfflineReaderModel* model = Model();
    if (!model)
        return;
    m_list->Clear();
    const OutlineList& messages = model->Messages();
    for (int line = 0; line < messages.GetCount(); ++line) {
        const COutlineItem* item = messages.GetItem(line);
        // A reply is attached by its parent's number, not by a line index. This relies on the
        // model listing each parent before its replies, so that the parent is already in the list
        // box.
        if (item->Level() <= 1)
            m_list->Insert(-1, item->Text(), item->Picture(), 1, item->Number(), item->CountText());
        else
            m_list->InsertChild(item->Parent()->Number(), item->Text(), item->Picture(), item->Number(),
                                item->CountText());
    }
    m_count->setText(QString::number(model->MessageCount()));
}

// The picture decides: a line with the message picture is read, a line with another one is folded
// or unfolded. The line is selected first because ReadSelected takes no index and works on the
// current selection.
void COfflineReader::OnDoubleClick(int index) {
    const COutlineItem* item = m_list->GetItem(index);
    if (item == nullptr)
        return;
    if (item->Picture() == bitmaps::Message) {
        m_list->SetCurSel(index);
        ReadSelected();
    } else {
        m_list->Toggle(index);
    }
}

void COfflineReader::ReadSelected() {
    OfflineReaderModel* model = Model();
    const COutlineItem* item = m_list->GetItem(m_list->GetCurSel());
    if (model == nullptr || item == nullptr)
        return;
    auto message = model->Read(item->Number());
    if (!message)
        return; // a missing message stream: nothing to show
    // Calling an empty std::function throws, so a view made without a handler shows nothing
    // instead.
    if (m_showMessage)
        m_showMessage(*message);
}

void COfflineReader::DeleteSelected() {
    const int index = m_list->GetCurSel();
    const COutlineItem* item = m_list->GetItem(index);
    if (Model() == nullptr || item == nullptr)
        return;
    // Deleting a message takes its direct replies with it, so a line with others below it needs a
    // Yes first; a leaf is deleted without a question.
    if (!item->IsLeaf()) {
        MessageBoxRequest question;
        question.text = "Vuoi cancellare il messaggio selezionato insieme a tutte le sue risposte?";
        question.icon = PromptIcon::Question;
        question.buttons = PromptButtons::YesNo;
        if (m_prompts.ShowMessage(question) != PromptAnswer::Yes)
            return;
    }
    // The model's lines are the list's lines: the same entries in the same order.
    OfflineReaderModel* model = Model();
    if (model == nullptr) // the window went while the question was up
        return;
    // Delete takes a line of the model's list, while index belongs to the list box, so the line is
    // looked up by text and number in the model.
    const int line = model->Messages().FindIndex(item->Text(), item->Number());
    if (auto deleted = model->Delete(line); !deleted) {
        MessageBoxRequest failure;
        failure.title = "VNT Client - Errore";
        // 0xE8 is the accented e in CP1252. The blank after it ends the escape, which would
        // otherwise take in any hexadecimal digits that follow.
        failure.text = "Il messaggio non \xE8 stato cancellato: " + deleted.Error().Describe();
        failure.icon = PromptIcon::Stop;
        m_prompts.ShowMessage(failure);
    }
    // Runs after a failure too, so the list shows what the model holds either way.
    FillMessages();
}

} // namespace vnt
