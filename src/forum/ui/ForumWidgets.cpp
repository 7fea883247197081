#include "forum/ui/ForumWidgets.h"

#include <QPixmap>

#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/qt/QtText.h"
#include "widgets/ui/CPictureButton.h"

namespace vnt {

CPictureButton* MakeForumButton(QWidget* parent, const char* name, unsigned bitmap, const char* tip) {
    auto* button = new CPictureButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    const std::filesystem::path path = BitmapPath(bitmap);
    if (!path.empty())
        button->SetBitmap(QPixmap(QString::fromStdString(path.string())));
    button->setToolTip(ToQString(tip));
    button->setAccessibleName(button->toolTip()); // the picture says nothing to a screen reader
    button->setFixedSize(40, 34);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Both text and title are string resource ids, not strings; the icon stands between them in the
// argument list.
void ShowClientMessage(Prompts& prompts, unsigned text, PromptIcon icon, unsigned title) {
    MessageBoxRequest box;
    box.title = LoadString(title);
    box.text = LoadString(text);
    box.icon = icon;
    prompts.ShowMessage(box);
}

void ShowDownloadListRefused(Prompts& prompts) {
    MessageBoxRequest box;
    box.title = LoadString(ids::TitleClientError);
    box.text = "Impossibile aggiungere il file alla lista dei trasferimenti.";
    box.icon = PromptIcon::Stop;
    prompts.ShowMessage(box);
}

} // namespace vnt
