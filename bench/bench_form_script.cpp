// A server form of 400 controls, shown from its description script (parse,
// execute, room, control windows, first paint) against the same widgets built
// by hand in one parent: what the interpreter, the form model and the control
// factory add on top of Qt itself. The hand-built form is shown both as a
// window of its own and inside a window already on screen, as a room is.
// Everything is timed to the end of the event turn that lays it out and
// paints it; tearing down is not timed.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "forms/documents/CRoom.h"
#include "forms/run/ClientServices.h"
#include "forms/script/CommandSender.h"
#include "forms/model/ItemCache.h"
#include "forms/script/OCommandParser.h"
#include "forms/script/OVocabulary.h"
#include "forms/documents/RoomTemplateHost.h"
#include "forms/run/ScriptExecutor.h"
#include "forms/run/TargetDocuments.h"
#include "forms/documents/ui/CRoomView.h"
#include "forms/model/ui/RoomFont.h"
#include "forms/documents/ui/RoomFrameFactory.h"
#include "platform/Directories.h"
#include "platform/DocTemplate.h"
#include "platform/PolledMessageQueue.h"
#include "platform/Resources.h"
#include "support/ScriptedPrompts.h"
#include "platform/qt/QtText.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ControlCount = 400;
constexpr int Columns = 14;
constexpr int ColumnWidth = 58;
constexpr int Gap = 4;

enum class Kind { Label, Edit, Button, Check, List, Combo, Frame, MultiEdit };

// One control of the form, in dialog units, as the script describes it and
// as the hand-built form places it.
struct ControlSpec {
    Kind kind;
    std::string name;
    int x;
    int y;
    int width;
    int height;
    std::string text;
    std::vector<std::string> entries;
    bool checked = false;
};

// The mix of a typical subscription form: mostly labels and fields.
constexpr std::array<Kind, 20> Pattern{Kind::Label, Kind::Edit,  Kind::Label, Kind::Edit,      Kind::Button,
                                       Kind::Check, Kind::Label, Kind::List,  Kind::Edit,      Kind::Check,
                                       Kind::Label, Kind::Combo, Kind::Frame, Kind::Button,    Kind::Label,
                                       Kind::Edit,  Kind::Check, Kind::Frame, Kind::MultiEdit, Kind::Label};

constexpr std::array<const char*, 12> Words{"Nome",      "Cognome",  "Indirizzo", "Citta'",
                                            "Provincia", "Telefono", "Codice",    "Nascita",
                                            "Abbonato",  "Giornale", "Rinnovo",   "Note"};
constexpr std::array<const char*, 6> Cities{"Milano", "Roma", "Torino", "Napoli", "Bologna", "Firenze"};

int HeightOf(Kind kind) {
    switch (kind) {
    case Kind::Label:
        return 8;
    case Kind::Edit:
    case Kind::Combo:
    case Kind::Frame:
        return 12;
    case Kind::Button:
        return 14;
    case Kind::Check:
        return 10;
    case Kind::List:
        return 40;
    case Kind::MultiEdit:
        return 30;
    }
    return 10;
}

std::vector<ControlSpec> MakeForm() {
    std::vector<ControlSpec> controls;
    std::array<int, Columns> nextY{};
    nextY.fill(Gap);
    for (int i = 0; i < ControlCount; ++i) {
        const Kind kind = Pattern[static_cast<std::size_t>(i) % Pattern.size()];
        const int column = i % Columns;
        ControlSpec control{kind,
                            "C" + std::to_string(i),
                            Gap + column * (ColumnWidth + Gap),
                            nextY[static_cast<std::size_t>(column)],
                            ColumnWidth,
                            HeightOf(kind),
                            Words[static_cast<std::size_t>(i) % Words.size()],
                            {}};
        nextY[static_cast<std::size_t>(column)] += control.height + 2;
        if (kind == Kind::List || kind == Kind::Combo) {
            control.text.clear();
            const std::size_t count = kind == Kind::List ? 5 : 4;
            for (std::size_t k = 0; k < count; ++k)
                control.entries.emplace_back(Cities[(k + static_cast<std::size_t>(i)) % Cities.size()]);
        }
        if (kind == Kind::Frame)
            control.text.clear();
        control.checked = kind == Kind::Check && i % 2 == 0;
        controls.push_back(std::move(control));
    }
    return controls;
}

// The form block in the command language, then the entries of its lists,
// which the server sends once the room is open and is the target (an entry's
// kind and label are left out: they read as zero and empty).
std::string MakeScript(const std::vector<ControlSpec>& controls) {
    std::string script = "BEGINFORM BENCH \"Anagrafica abbonati\" 0\n";
    for (const ControlSpec& c : controls) {
        static constexpr std::array<const char*, 8> ClassWords{"STATICTEXT",  "EDITFIELD", "PUSHBUTTON",
                                                               "CHECKBUTTON", "LISTBOX",   "COMBOBOX",
                                                               "FRAMEBOX",    "MULTIEDIT"};
        const std::string word = ClassWords[static_cast<std::size_t>(c.kind)];
        script += word + " " + c.name + "\nSETPOS " + std::to_string(c.x) + " " + std::to_string(c.y) + " " +
                  std::to_string(c.width) + " " + std::to_string(c.height) + "\n";
        if (!c.text.empty())
            script += "SETTEXT \"" + c.text + "\"\n";
        switch (c.kind) {
        case Kind::Button:
            script += "ONCLICK \"GO 12\"\n";
            break;
        case Kind::Check:
            script += c.checked ? "SETCHECK 1\n" : "";
            break;
        case Kind::Combo:
            script += "SETOPTION DROPLIST\n";
            break;
        case Kind::Frame:
            script += "SETOPTION GRAYFRAME\n";
            break;
        case Kind::Label:
        case Kind::Edit:
        case Kind::List:
        case Kind::MultiEdit:
            break;
        }
        script += "END" + word + "\n";
    }
    script += "ENDFORM\n";
    for (const ControlSpec& c : controls)
        for (std::size_t k = 0; k < c.entries.size(); ++k)
            script += "ADDENTRY " + c.name + " \"" + c.entries[k] + "\" " + std::to_string(k) + "\n";
    return script;
}

class NullSender final : public vnt::CommandSender {
public:
    bool Send(const vnt::ServerRequest&) override { return true; }
};

// The executor is made before the room template that needs its target, so
// it reaches the rooms through this.
class LateRoomHost final : public vnt::RoomHost {
public:
    vnt::CDocument* OpenRoom(std::unique_ptr<vnt::OForm> form) override {
        return host ? host->OpenRoom(std::move(form)) : nullptr;
    }
    vnt::CDocument* FindRoomByName(std::string_view name) override {
        return host ? host->FindRoomByName(name) : nullptr;
    }
    vnt::CDocument* FindMainFormRoom() override { return host ? host->FindMainFormRoom() : nullptr; }

    vnt::RoomHost* host = nullptr;
};

// A throw-away client folder, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vnt-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
        std::filesystem::create_directories(m_path / "windows");
        std::filesystem::create_directories(m_path / "client");
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The client as the application wires it around one room template: executor,
// room host, frames in an MDI area, and the item cache the views reach.
class Client {
public:
    explicit Client(bool withRooms)
        : m_vocabulary(vnt::OVocabulary::LoadFile(vnt::DataDirectory() / "vocab.dat").vocabulary),
          m_parser(m_vocabulary), m_executor(vnt::ExecutorServices{m_parser,
                                                                   m_sender,
                                                                   m_prompts,
                                                                   withRooms ? &m_lateRooms : nullptr,
                                                                   m_target,
                                                                   m_documents,
                                                                   m_client,
                                                                   m_directories,
                                                                   vnt::DialogUnitsOf(vnt::RoomFont()),
                                                                   {}}),
          m_host(vnt::RoomServices{m_sender, m_executor.State().target, [] { return false; }, {}}) {
        m_lateRooms.host = &m_host;
        m_host.SetTemplate(&m_rooms);
        m_area.resize(1700, 1200);
        m_area.show();
        QApplication::processEvents();
    }
    ~Client() { CloseRooms(); }

    bool VocabularyLoaded() const { return !m_vocabulary.Empty(); }
    vnt::ScriptExecutor& Executor() { return m_executor; }

    // The canvas of the room that is open, if any.
    QWidget* Canvas() const {
        vnt::CDocument* room = m_rooms.FirstDocument();
        auto* view = room ? dynamic_cast<vnt::CRoomView*>(room->FirstView()) : nullptr;
        return view ? view->Canvas() : nullptr;
    }

    void CloseRooms() {
        m_rooms.CloseAllDocuments();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    ScratchFolder m_folder;
    vnt::Directories m_directories{m_folder.Path() / "windows", m_folder.Path() / "client", "vnt"};
    vnt::OVocabulary m_vocabulary;
    vnt::OCommandParser m_parser;
    NullSender m_sender;
    vnt::ScriptedPrompts m_prompts;
    vnt::TargetDocuments m_documents;
    vnt::ClientServices m_client;
    LateRoomHost m_lateRooms;
    vnt::CurrentTarget m_target;
    vnt::ScriptExecutor m_executor;
    vnt::RoomTemplateHost m_host;
    vnt::PolledMessageQueue m_queue;
    vnt::ItemCache m_items{m_directories, m_sender};
    QMdiArea m_area;
    vnt::RoomFrameFactory m_frames{m_area, m_queue, m_items};
    vnt::CDocTemplate m_rooms{3, 1, "Room", m_host.DocumentFactory(), &m_frames};
};

// What a developer would write for the same form: each widget with its
// text, geometry and entries, in one parent (a window of its own, or a
// hidden child of window).
std::unique_ptr<QWidget> BuildDirectly(const std::vector<ControlSpec>& controls, const vnt::DialogUnits& u,
                                       QWidget* window = nullptr) {
    auto parent = std::make_unique<QWidget>(window);
    parent->setFont(vnt::RoomFont());
    int right = 0;
    int bottom = 0;
    for (const ControlSpec& c : controls) {
        const QRect geometry(c.x * u.x / 4, c.y * u.y / 8, (c.x + c.width) * u.x / 4 - c.x * u.x / 4,
                             (c.y + c.height) * u.y / 8 - c.y * u.y / 8);
        right = std::max(right, geometry.right() + 1);
        bottom = std::max(bottom, geometry.bottom() + 1);
        const QString text = vnt::ToQString(c.text);
        QWidget* widget = nullptr;
        switch (c.kind) {
        case Kind::Label: {
            auto* label = new QLabel(text, parent.get());
            label->setWordWrap(true);
            widget = label;
            break;
        }
        case Kind::Edit: {
            widget = new QLineEdit(text, parent.get());
            break;
        }
        case Kind::Button: {
            auto* button = new QPushButton(text, parent.get());
            QObject::connect(button, &QPushButton::clicked, button, [] {});
            widget = button;
            break;
        }
        case Kind::Check: {
            auto* box = new QCheckBox(text, parent.get());
            box->setChecked(c.checked);
            widget = box;
            break;
        }
        case Kind::List: {
            auto* list = new QListWidget(parent.get());
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            for (const std::string& entry : c.entries)
                list->addItem(vnt::ToQString(entry));
            widget = list;
            break;
        }
        case Kind::Combo: {
            auto* combo = new QComboBox(parent.get());
            for (const std::string& entry : c.entries)
                combo->addItem(vnt::ToQString(entry));
            combo->setCurrentIndex(-1);
            widget = combo;
            break;
        }
        case Kind::Frame: {
            auto* frame = new QFrame(parent.get());
            frame->setFrameStyle(QFrame::Box | QFrame::Plain);
            widget = frame;
            break;
        }
        case Kind::MultiEdit:
            widget = new QTextEdit(text, parent.get());
            break;
        }
        widget->setObjectName(vnt::ToQString(c.name));
        widget->setGeometry(geometry);
    }
    parent->resize(right + 2 * u.x, bottom + u.y);
    return parent;
}

// Every timed iteration's seconds, over all runs and repetitions: the
// ratio and the summary take medians, which a loaded machine disturbs least.
struct Samples {
    std::vector<double> seconds;
    double Median() const {
        if (seconds.empty())
            return 0;
        std::vector<double> sorted = seconds;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                         sorted.end());
        return sorted[sorted.size() / 2];
    }
};

Samples g_direct;
Samples g_directShown;
Samples g_room;
Samples g_executeOnly;
std::size_t g_scriptChars = 0;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The timed parts stay out of line so that a profile shows them by name.
[[gnu::noinline]] double BuildAndShow(const std::vector<ControlSpec>& controls, const vnt::DialogUnits& units,
                                      std::unique_ptr<QWidget>& parent) {
    const Clock::time_point start = Clock::now();
    parent = BuildDirectly(controls, units);
    parent->show();
    QApplication::processEvents();
    return SecondsSince(start);
}

// The same, as a child of a window already on screen (as a room opens in
// the main window): Qt then repaints each newly shown widget on its own.
[[gnu::noinline]] double BuildAndShowIn(QWidget& window, const std::vector<ControlSpec>& controls,
                                        const vnt::DialogUnits& units, std::unique_ptr<QWidget>& parent) {
    const Clock::time_point start = Clock::now();
    parent = BuildDirectly(controls, units, &window);
    parent->show();
    QApplication::processEvents();
    return SecondsSince(start);
}

[[gnu::noinline]] double ShowFromScript(Client& client, const std::string& script) {
    const Clock::time_point start = Clock::now();
    client.Executor().ExecuteCommands(script);
    QApplication::processEvents();
    return SecondsSince(start);
}

[[gnu::noinline]] double ExecuteOnly(Client& client, const std::string& script) {
    const Clock::time_point start = Clock::now();
    client.Executor().ExecuteCommands(script);
    return SecondsSince(start);
}

void BM_DirectWidgets(benchmark::State& state) {
    const std::vector<ControlSpec> controls = MakeForm();
    const vnt::DialogUnits units = vnt::DialogUnitsOf(vnt::RoomFont());
    std::size_t widgets = 0;
    auto once = [&] {
        std::unique_ptr<QWidget> parent;
        const double seconds = BuildAndShow(controls, units, parent);
        widgets = static_cast<std::size_t>(parent->children().size());
        parent.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seconds;
    };
    once(); // Styles, fonts and glyph caches are warm in both cases.
    for (auto _ : state) {
        const double seconds = once();
        state.SetIterationTime(seconds);
        g_direct.seconds.push_back(seconds);
    }
    state.counters["widgets"] = static_cast<double>(widgets);
    state.counters["us_per_control"] = g_direct.Median() * 1e6 / ControlCount;
}

void BM_DirectWidgetsInShownWindow(benchmark::State& state) {
    const std::vector<ControlSpec> controls = MakeForm();
    const vnt::DialogUnits units = vnt::DialogUnitsOf(vnt::RoomFont());
    QWidget window;
    window.resize(1700, 1200);
    window.show();
    QApplication::processEvents();
    auto once = [&] {
        std::unique_ptr<QWidget> parent;
        const double seconds = BuildAndShowIn(window, controls, units, parent);
        parent.reset();
        QApplication::processEvents();
        return seconds;
    };
    once();
    for (auto _ : state) {
        const double seconds = once();
        state.SetIterationTime(seconds);
        g_directShown.seconds.push_back(seconds);
    }
    state.counters["us_per_control"] = g_directShown.Median() * 1e6 / ControlCount;
}

void BM_FormScriptToRoom(benchmark::State& state) {
    const std::vector<ControlSpec> controls = MakeForm();
    const std::string script = MakeScript(controls);
    g_scriptChars = script.size();
    if (script.size() > vnt::OCommandParser::MaxScriptLength) {
        state.SkipWithError("the script is longer than a script may be");
        return;
    }
    Client client(true);
    if (!client.VocabularyLoaded()) {
        state.SkipWithError("no vocabulary (set VNT_DATA_DIR)");
        return;
    }
    std::size_t widgets = 0;
    auto once = [&] {
        const double seconds = ShowFromScript(client, script);
        const QWidget* canvas = client.Canvas();
        widgets = canvas ? static_cast<std::size_t>(canvas->children().size()) : 0;
        client.CloseRooms();
        return seconds;
    };
    once();
    if (widgets < ControlCount) {
        state.SkipWithError("the room did not show every control");
        return;
    }
    for (auto _ : state) {
        const double seconds = once();
        state.SetIterationTime(seconds);
        g_room.seconds.push_back(seconds);
    }
    state.counters["widgets"] = static_cast<double>(widgets);
    state.counters["script_chars"] = static_cast<double>(script.size());
    state.counters["us_per_control"] = g_room.Median() * 1e6 / ControlCount;
    if (!g_direct.seconds.empty())
        state.counters["ratio_to_direct"] = g_room.Median() / g_direct.Median();
    if (!g_directShown.seconds.empty())
        state.counters["ratio_to_direct_in_window"] = g_room.Median() / g_directShown.Median();
}

// The interpreter alone: the form is built and, with no rooms, destroyed.
void BM_FormScriptExecuteOnly(benchmark::State& state) {
    const std::string script = MakeScript(MakeForm());
    Client client(false);
    if (!client.VocabularyLoaded()) {
        state.SkipWithError("no vocabulary (set VNT_DATA_DIR)");
        return;
    }
    for (auto _ : state) {
        const double seconds = ExecuteOnly(client, script);
        state.SetIterationTime(seconds);
        g_executeOnly.seconds.push_back(seconds);
    }
    if (!g_room.seconds.empty())
        state.counters["share_of_room"] = g_executeOnly.Median() / g_room.Median();
}

// The direct builds run first: the room's ratios are taken against them.
BENCHMARK(BM_DirectWidgets)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectWidgetsInShownWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormScriptToRoom)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormScriptExecuteOnly)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_room.seconds.empty() && !g_direct.seconds.empty())
        std::printf("form of %d controls, %zu-character script (medians): room %.2f ms "
                    "(interpreter alone %.2f ms), direct widgets %.2f ms (in a shown window %.2f ms), "
                    "ratio %.2f (goal <= 1.5)\n",
                    ControlCount, g_scriptChars, g_room.Median() * 1e3, g_executeOnly.Median() * 1e3,
                    g_direct.Median() * 1e3, g_directShown.Median() * 1e3,
                    g_room.Median() / g_direct.Median());
    return 0;
}
