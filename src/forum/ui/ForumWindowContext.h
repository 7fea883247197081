#pragma once

#include <functional>
#include <optional>
#include <string>

#include "forum/CForumDoc.h"

class QWidget;

namespace vnt {

class ForumOutbox;
class MessageQueue;
class OMessageStore;
class Prompts;
class ScriptRunner;

// What the forum window, its pages and dialogs work with; created by the
// forum registration and outliving every forum window.
struct ForumWindowContext {
    ForumContext document;
    MessageQueue& queue;
    Prompts& prompts;
    ScriptRunner& scripts;
    const ForumOutbox& outbox;
    OMessageStore& store;
    // Set while a message download runs: delivered messages go to the store.
    bool& downloadMode;
    std::function<std::string()> userName;
    // Queues a file in the download manager: id, name, origin, size, shown when received.
    std::function<bool(std::int32_t, const std::string&, std::int32_t, std::int32_t, bool)> queueDownload;
    QWidget* dialogParent = nullptr;
    // The mail's address book in its choosing form, for the message dialog.
    std::function<std::optional<std::string>(QWidget* parent)> chooseAddress;
};

} // namespace vnt
