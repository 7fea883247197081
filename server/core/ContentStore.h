#pragma once

#include "core/SqliteDatabase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vntd {

// One line a script adds to a list: ADDENTRY's text, number, kind and label.
struct ListEntry {
    std::string line;
    std::int64_t number = 0;
    std::int64_t kind = 0;
    std::string label;
};

struct Screen {
    std::int64_t number = 0;
    std::string name;
    std::string title;
    std::string script;
};

struct NavigatorNode {
    std::int64_t number = 0;
    std::int64_t parent = 0;
    std::string text;
    std::int64_t picture = 0;
};

struct Item {
    std::int64_t number = 0;
    std::int64_t format = 0; // the viewer's format code: 7 GIF, 10 text, 19 BMP
    std::string content;
};

struct Document {
    std::int64_t number = 0;
    std::string title;
    std::int64_t textItem = 0;
    std::int64_t pictureItem = 0;
};

// A query one of our forms sends and the statement of ours that answers it.
struct FormQuery {
    std::string form;
    std::string templateText;
    std::string listControl;
    std::string collection;
    std::string match; // filter, title or text
};

struct InsertForm {
    std::int64_t number = 0;
    std::string screenName;
    std::string reply;
    std::vector<std::string> fields;
};

struct StoredValue {
    std::string field;
    int type = 0;
    std::string value;
};

struct DetailForm {
    std::string collection;
    std::string templateName;
};

struct CatalogueEntry {
    std::int64_t id = 0;
    std::string title;
    std::string line;
    std::string body;
    std::int64_t pictureItem = 0;
};

// The service's content in SQLite (DIR/content.sqlite), separate from the
// subscribers so each keeps its own schema version. Opening creates and
// seeds it on first start. Every value from a client is bound as a
// parameter; the statements are all our own.
class ContentStore {
public:
    bool Open(const std::string& path, std::string& reason);
    bool IsOpen() const { return m_open; }
    SqliteDatabase& Database() { return m_database; }

    // By screen name or one of its aliases, without regard to A-Z case.
    std::optional<Screen> ScreenByName(std::string_view name);
    std::optional<Screen> ScreenByNumber(std::int64_t number);
    std::vector<ListEntry> PrimaryEntries(std::string_view list);
    // None when parent is neither 0 (the top level) nor a node.
    std::optional<std::vector<NavigatorNode>> NavigatorChildren(std::int64_t parent);
    std::optional<Item> FindItem(std::int64_t number);
    std::optional<Document> FindDocument(std::int64_t number);
    std::optional<std::string> FormTemplate(std::string_view name);
    std::optional<FormQuery> FindQuery(std::string_view command, std::string_view form,
                                       std::string_view name);
    // The query's rows for the values the client filled in, at most limit.
    std::vector<ListEntry> RunQuery(const FormQuery& query, const std::vector<std::string>& values,
                                    std::size_t limit = 100);
    std::optional<std::int64_t> MapValue(std::string_view mapping, std::string_view value);
    std::optional<InsertForm> FindInsertForm(std::int64_t number);
    std::optional<std::int64_t> StoreSubmission(std::int64_t form, std::string_view user,
                                                const std::vector<StoredValue>& values);
    std::optional<DetailForm> FindDetailForm(std::int64_t number);
    std::optional<CatalogueEntry> FindEntry(std::string_view collection, std::int64_t id);
    void RecordVisit(unsigned session, std::string_view user, std::int64_t screen);
    void EndVisit(unsigned session, std::int64_t screen);

private:
    SqliteDatabase m_database;
    bool m_open = false;
};

} // namespace vntd
