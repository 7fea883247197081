#include "forum/store/ui/COfflineReader.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/BitmapIds.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/AccessibleLabel.h"
#include "widgets/ui/COutlineListBox.h"
#include "widgets/ui/CPictureButton.h"

namespace vnt {
namespace {

QPixmap LoadBitmap(unsigned id) {
    const std::filesystem::path path = BitmapPath(id);
    return path.empty() ? QPixmap() : QPixmap(QString::fromStdString(path.string()));
}

} // namespace

COfflineReader::COfflineReader(const std::filesystem::path& file, Prompts& prompts,
                               std::function<void(const StoredMessage&)> showMessage, QWidget* parent)
    : QWidget(parent), m_prompts(prompts), m_showMessage(std::move(showMessage)) {
    setWindowTitle(ToQString("Lettura Messaggi Scaricati"));
    m_forums = new QComboBox(this);
    m_forums->setObjectName(QStringLiteral("forumList"));
    m_areas = new QComboBox(this);
    m_areas->setObjectName(QStringLiteral("areaList"));
    m_list = new COutlineListBox(this);
    m_list->setObjectName(QStringLiteral("messageList"));
    m_count = new QLabel(QStringLiteral("0"), this);
    m_count->setObjectName(QStringLiteral("messageCount"));

    auto* grid = new QGridLayout;
    const auto labelled = [this](const char* text, QWidget& field) {
        auto* label = new QLabel(ToQString(text), this);
        SetLabelFor(*label, field);
        return label;
    };
    grid->addWidget(labelled("Forum", *m_forums), 0, 0);
    grid->addWidget(m_forums, 0, 1);
    grid->addWidget(labelled("Area", *m_areas), 1, 0);
    grid->addWidget(m_areas, 1, 1);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(labelled("Messaggi:", *m_list));
    countRow->addWidget(m_count);
    countRow->addStretch();

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const char* name, unsigned bitmap, const char* tip) {
        auto* button = new CPictureButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(ToQString(tip));
        button->setAccessibleName(button->toolTip()); // the picture says nothing to a screen reader
        button->SetBitmap(LoadBitmap(bitmap));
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

    connect(m_forums, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (!m_filling && index >= 0 && m_model.ChooseForum(static_cast<std::size_t>(index))) {
            FillAreas();
            FillMessages();
        }
    });
    connect(m_areas, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (!m_filling && index >= 0 && m_model.ChooseArea(static_cast<std::size_t>(index)))
            FillMessages();
    });
    connect(m_list, &COutlineListBox::DoubleClicked, this, &COfflineReader::OnDoubleClick);
    connect(m_read, &QPushButton::clicked, this, &COfflineReader::ReadSelected);
    connect(m_delete, &QPushButton::clicked, this, &COfflineReader::DeleteSelected);
    connect(m_close, &QPushButton::clicked, this, &COfflineReader::CloseRequested);

    // A file that cannot be opened leaves the window empty.
    if (m_model.Open(file))
        FillForums();
}

COfflineReader::~COfflineReader() = default;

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
    m_filling = true;
    m_forums->clear();
    for (const std::string& name : m_model.Forums())
        m_forums->addItem(ToQString(name));
    if (m_model.ChosenForum())
        m_forums->setCurrentIndex(static_cast<int>(*m_model.ChosenForum()));
    m_filling = false;
    FillAreas();
    FillMessages();
}

void COfflineReader::FillAreas() {
    m_filling = true;
    m_areas->clear();
    for (const std::string& name : m_model.Areas())
        m_areas->addItem(ToQString(name));
    if (m_model.ChosenArea())
        m_areas->setCurrentIndex(static_cast<int>(*m_model.ChosenArea()));
    m_filling = false;
}

void COfflineReader::FillMessages() {
    m_list->Clear();
    const OutlineList& messages = m_model.Messages();
    for (int line = 0; line < messages.GetCount(); ++line) {
        const COutlineItem* item = messages.GetItem(line);
        if (item->Level() <= 1)
            m_list->Insert(-1, item->Text(), item->Picture(), 1, item->Number(), item->CountText());
        else
            m_list->InsertChild(item->Parent()->Number(), item->Text(), item->Picture(), item->Number(),
                                item->CountText());
    }
    m_count->setText(QString::number(m_model.MessageCount()));
}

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
    const COutlineItem* item = m_list->GetItem(m_list->GetCurSel());
    if (item == nullptr)
        return;
    auto message = m_model.Read(item->Number());
    if (!message)
        return; // a missing message stream: nothing to show
    if (m_showMessage)
        m_showMessage(*message);
    else
        ShowInTextWindow(*message);
}

void COfflineReader::DeleteSelected() {
    const int index = m_list->GetCurSel();
    const COutlineItem* item = m_list->GetItem(index);
    if (item == nullptr)
        return;
    if (!item->IsLeaf()) {
        MessageBoxRequest question;
        question.text = "Vuoi cancellare il messaggio selezionato insieme a tutte le sue risposte?";
        question.icon = PromptIcon::Question;
        question.buttons = PromptButtons::YesNo;
        if (m_prompts.ShowMessage(question) != PromptAnswer::Yes)
            return;
    }
    // The model's lines are the list's lines: the same entries in the same order.
    const int line = m_model.Messages().FindIndex(item->Text(), item->Number());
    if (auto deleted = m_model.Delete(line); !deleted) {
        MessageBoxRequest failure;
        failure.title = "VNT Client - Errore";
        failure.text = "Il messaggio non \xE8 stato cancellato: " + deleted.Error().Describe();
        failure.icon = PromptIcon::Stop;
        m_prompts.ShowMessage(failure);
    }
    FillMessages();
}

void COfflineReader::ShowInTextWindow(const StoredMessage& message) {
    auto* view = new QPlainTextEdit(this);
    view->setWindowFlag(Qt::Window);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setObjectName(QStringLiteral("messageText"));
    view->setReadOnly(true);
    view->setWindowTitle(ToQString(message.record.subject));
    view->setPlainText(ToQString("Mittente: " + message.record.sender + "\nData: " + message.record.date +
                                 "\nOggetto: " + message.record.subject + "\n\n" + message.text));
    view->resize(480, 360);
    view->show();
}

} // namespace vnt
