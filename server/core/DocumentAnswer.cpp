/*
 * Builds the answer that opens a document: item packets for its text and picture, then the filled
 * form template, followed by the lines ItemTextLoadingLines derives from that form.
 */
#include "core/DocumentAnswer.h"

#include "core/ContentMessages.h"
#include "core/ContentSource.h"
#include "core/ItemTextLoading.h"
#include "core/ScriptTemplate.h"

namespace vntd {

void AddItemPacket(const Item& item, Answer& answer) {
    answer.packets.push_back(OutgoingPacket::Item(static_cast<std::uint32_t>(item.number),
                                                  std::make_unique<BufferSource>(item.content)));
}

void AnswerDocument(ContentStore& store, const Document& document, Answer& answer) {
    // The template is looked up before anything is added, so a missing one yields just the message
    // box and no stray item packets.
    const auto script = store.FormTemplate("DOCUMENTO");
    if (!script) {
        AddMessageBox(answer, message::ItemMissing);
        return;
    }
    // Number 0 means no item; a number the store cannot find is skipped too, yet the form still
    // receives it.
    for (const std::int64_t number : {document.textItem, document.pictureItem}) {
        if (const auto item = number != 0 ? store.FindItem(number) : std::nullopt)
            AddItemPacket(*item, answer);
    }
    const std::string form =
        FillScriptTemplate(*script, {{"number", std::to_string(document.number)},
                                     {"title", document.title},
                                     {"text_item", std::to_string(document.textItem)},
                                     {"picture_item", std::to_string(document.pictureItem)}});
    answer.script += form;
    answer.script += ItemTextLoadingLines(form);
}

} // namespace vntd
