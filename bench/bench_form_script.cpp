// A server form of 400 controls, shown from its description script (parse,
// execute, room, control windows, painting) against the same widgets built
// by hand in one parent: what the interpreter, the form model and the control
// factory add on top of Qt itself. The fair yardstick, on the summary line,
// is the hand-built form inside a window already on screen, as a room opens
// inside the MDI area; the form in a new window of its own is shown beside
// it. The three cases take turns in every round, so that a shared machine's
// drift falls on all of them, and each is timed until every one of its
// widgets on screen has painted (a room's lists repaint once their entries
// arrive); tearing down is not timed.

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
#include <QSet>
#include <QTextEdit>
#include <QWidget>
#include <QtGlobal>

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
#include "forms/documents/RoomTemplateHost.h"
#include "forms/documents/ui/CRoomView.h"
#include "forms/documents/ui/RoomFrameFactory.h"
#include "forms/model/ItemCache.h"
#include "forms/model/ui/RoomFont.h"
#include "forms/run/ClientServices.h"
#include "forms/run/ScriptExecutor.h"
#include "forms/run/TargetDocuments.h"
#include "forms/script/CommandSender.h"
#include "forms/script/OCommandParser.h"
#include "forms/script/OVocabulary.h"
#include "platform/Directories.h"
#include "platform/DocTemplate.h"
#include "platform/PolledMessageQueue.h"
#include "platform/Resources.h"
#include "platform/qt/QtText.h"
#include "support/ScriptedPrompts.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ControlCount = 400;
constexpr int Columns = 14;
constexpr int ColumnWidth = 58;
constexpr int Gap = 4;

enum class Kind { Label, Edit, Button, Check, List, Combo, Frame, MultiEdit };

// One control of the form, in dialog units, as the script describes it and
// as the hand-built form places it.
struct ControlPlan {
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

std::vector<ControlPlan> MakeForm() {
    std::vector<ControlPlan> controls;
    std::array<int, Columns> nextY{};
    nextY.fill(Gap);
    for (int i = 0; i < ControlCount; ++i) {
        const Kind kind = Pattern[static_cast<std::size_t>(i) % Pattern.size()];
        const int column = i % Columns;
        ControlPlan control{kind,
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
std::string MakeScript(const std::vector<ControlPlan>& controls) {
    std::string script = "BEGINFORM BENCH \"Anagrafica abbonati\" 0\n";
    for (const ControlPlan& c : controls) {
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
    for (const ControlPlan& c : controls)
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

    // The room's frame in the MDI area: the widgets a room adds to the screen.
    QWidget* RoomFrame() const {
        QWidget* widget = Canvas();
        while (widget && widget->parentWidget() && widget->parentWidget() != m_area.viewport())
            widget = widget->parentWidget();
        return widget;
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
std::unique_ptr<QWidget> BuildDirectly(const std::vector<ControlPlan>& controls, const vnt::DialogUnits& u,
                                       QWidget* window = nullptr) {
    auto parent = std::make_unique<QWidget>(window);
    parent->setFont(vnt::RoomFont());
    int right = 0;
    int bottom = 0;
    for (const ControlPlan& c : controls) {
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
std::size_t g_unfinished = 0;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Which widgets have painted since the last Reset(), seen by one filter on
// the whole application (so every case pays the same for it).
class PaintWatch final : public QObject {
public:
    PaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    void Reset() {
        m_painted.clear();
        m_paints = 0;
    }
    std::size_t Paints() const { return m_paints; }

    // root and its descendants that show some pixels but have not painted.
    std::size_t Unpainted(const QWidget& root) const {
        std::size_t count = 0;
        auto check = [&](const QWidget& widget) {
            if (widget.isVisible() && !widget.visibleRegion().isEmpty() && !m_painted.contains(&widget))
                ++count;
        };
        check(root);
        for (const QWidget* child : root.findChildren<QWidget*>())
            check(*child);
        return count;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            m_painted.insert(watched);
            ++m_paints;
        }
        return false;
    }

private:
    QSet<const QObject*> m_painted;
    std::size_t m_paints = 0;
};

// Turns the event loop until every widget of root on screen has painted and
// a further turn paints nothing more; the time is taken at the end of the
// last turn that painted. A form that never finishes is counted, not hidden.
double UntilPainted(Clock::time_point start, const QWidget& root, PaintWatch& watch) {
    constexpr double Bound = 5.0;
    double finished = SecondsSince(start);
    std::size_t paints = watch.Paints();
    for (;;) {
        QApplication::processEvents();
        const bool painted = watch.Paints() != paints;
        paints = watch.Paints();
        if (painted)
            finished = SecondsSince(start);
        if (!painted && watch.Unpainted(root) == 0)
            return finished;
        if (SecondsSince(start) > Bound) {
            ++g_unfinished;
            return finished;
        }
    }
}

// The timed parts stay out of line so that a profile shows them by name.
// window: null for a window of the form's own, else a window on screen.
[[gnu::noinline]] double BuildAndShow(const std::vector<ControlPlan>& controls, const vnt::DialogUnits& units,
                                      QWidget* window, PaintWatch& watch) {
    watch.Reset();
    const Clock::time_point start = Clock::now();
    std::unique_ptr<QWidget> parent = BuildDirectly(controls, units, window);
    parent->show();
    const double seconds = UntilPainted(start, *parent, watch);
    parent.reset();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seconds;
}

[[gnu::noinline]] double ShowFromScript(Client& client, const std::string& script, PaintWatch& watch) {
    watch.Reset();
    const Clock::time_point start = Clock::now();
    client.Executor().ExecuteCommands(script);
    const QWidget* frame = client.RoomFrame();
    const double seconds = frame ? UntilPainted(start, *frame, watch) : SecondsSince(start);
    client.CloseRooms();
    return seconds;
}

[[gnu::noinline]] double ExecuteOnly(Client& client, const std::string& script) {
    const Clock::time_point start = Clock::now();
    client.Executor().ExecuteCommands(script);
    return SecondsSince(start);
}

// The three ways of showing the form, one after the other in every round and
// starting with a different one each round. The iteration time is the room's.
void BM_RoomAgainstDirectBuilds(benchmark::State& state) {
    const std::vector<ControlPlan> controls = MakeForm();
    const vnt::DialogUnits units = vnt::DialogUnitsOf(vnt::RoomFont());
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
    client.Executor().ExecuteCommands(script);
    const QWidget* canvas = client.Canvas();
    const std::size_t widgets = canvas ? static_cast<std::size_t>(canvas->children().size()) : 0;
    client.CloseRooms();
    if (widgets < ControlCount) {
        state.SkipWithError("the room did not show every control");
        return;
    }
    QWidget window;
    window.resize(1700, 1200);
    window.show();
    PaintWatch watch;
    QApplication::processEvents();

    double room = 0;
    auto runCase = [&](int which, bool record) {
        switch (which) {
        case 0: {
            const double seconds = BuildAndShow(controls, units, &window, watch);
            if (record)
                g_directShown.seconds.push_back(seconds);
            break;
        }
        case 1:
            room = ShowFromScript(client, script, watch);
            if (record)
                g_room.seconds.push_back(room);
            break;
        default: {
            const double seconds = BuildAndShow(controls, units, nullptr, watch);
            if (record)
                g_direct.seconds.push_back(seconds);
            break;
        }
        }
    };
    // Styles, fonts and glyph caches are warm in every case.
    for (int which = 0; which < 3; ++which)
        runCase(which, false);
    int round = 0;
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k)
            runCase((round + k) % 3, true);
        ++round;
        state.SetIterationTime(room);
    }
    state.counters["widgets"] = static_cast<double>(widgets);
    state.counters["script_chars"] = static_cast<double>(script.size());
    state.counters["room_us_per_control"] = g_room.Median() * 1e6 / ControlCount;
    state.counters["direct_in_window_ms"] = g_directShown.Median() * 1e3;
    state.counters["direct_own_window_ms"] = g_direct.Median() * 1e3;
    state.counters["ratio_to_direct_in_window"] = g_room.Median() / g_directShown.Median();
    state.counters["ratio_to_direct_own_window"] = g_room.Median() / g_direct.Median();
    state.counters["unfinished_paints"] = static_cast<double>(g_unfinished);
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

BENCHMARK(BM_RoomAgainstDirectBuilds)->UseManualTime()->Unit(benchmark::kMillisecond);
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
    if (!g_room.seconds.empty() && !g_directShown.seconds.empty())
        std::printf(
            "form of %d controls, %zu-character script, %zu alternating rounds (medians, until painted): "
            "room %.2f ms (interpreter alone %.2f ms), direct widgets in a shown window %.2f ms "
            "(in a window of their own %.2f ms), ratio %.2f (goal <= 1.25)%s\n",
            ControlCount, g_scriptChars, g_room.seconds.size(), g_room.Median() * 1e3,
            g_executeOnly.Median() * 1e3, g_directShown.Median() * 1e3, g_direct.Median() * 1e3,
            g_room.Median() / g_directShown.Median(),
            g_unfinished ? ", SOME FORMS NEVER FINISHED PAINTING" : "");
    return 0;
}
