/*
 * Holds the program's texts as one constant array in ascending id order and hands it out as a
 * read-only span. Resources.cpp searches it by halves, so the order is a requirement and not a
 * matter of style; the static_assert after the array stops the build when an id is out of place or
 * used twice. The texts are written in UTF-8 and become CP1252 only in LoadString(). Most ids are
 * named in StringIds.h, and a new text needs its entry here at the position its number dictates.
 */
#include "platform/StringTable.h"

#include <algorithm>
#include <array>

#include "platform/StringIds.h"

namespace vnt {
namespace {

using namespace ids;

// The place of an entry follows its number, not its topic: the toggle prompts (59392, 59393) stand
// after the indicators (59137 to 59146), apart from the other command prompts. The dial-up texts
// use plain numbers computed from the state: state 5 is 100 + 5 = 105, state 4097 is 118 + 1 =
// 119, and state 8193 is 122 + 1 = 123. Access numbers and installer names must run without gaps,
// because a scan ends at the first missing id; the next access number is AccessNumberFirst + 18.
// The array's size is deduced, so there is no count to update.
constexpr std::array kStrings{
    StringEntry{MainFrameTitle, "Varneta"},
    StringEntry{RoomTemplate, "\nStanza\nStanza Document\n\n\nStanza Document\nStanza Document"},
    StringEntry{MailTemplate, "\nPosta\nPosta Document\n\n\nPosta Document\nPosta Document"},
    StringEntry{DownloadTemplate, "\nTrasferimenti\nTrasferimenti Document\n\n\nTrasferimenti "
                                  "Document\nTrasferimenti Document"},
    StringEntry{ExplorerTemplate,
                "\nNavigatore\nNavigatore Document\n\n\nNavigatore Document\nNavigatore Document"},
    StringEntry{PrimaryTemplate, "\nServizi\nServizi Document\n\n\nServizi Document\nServizi Document"},
    StringEntry{ForumTemplate, "\nForum\nForum Document\n\n\nForum Document\nForum Document"},

    StringEntry{RasStateUnknown, "Errore non definito"},
    StringEntry{100, "Apertura della porta"},
    StringEntry{101, "Porta aperta"},
    StringEntry{102, "Chiamata in corso"},
    StringEntry{103, "Connesso"},
    StringEntry{104, "Tutti i dispositivi connessi"},
    StringEntry{105, "Verifica d'accesso"},
    StringEntry{106, "Notifica della verifica"},
    StringEntry{107, "Authentication Retry"},
    StringEntry{108, "Callback Requested"},
    StringEntry{109, "Change Password Requested"},
    StringEntry{110, "Projection Phase Started"},
    StringEntry{111, "Calcolo delle velocita' di connessione"},
    StringEntry{112, "Authentication Acknowledged"},
    StringEntry{113, "Reauthenticatation Started"},
    StringEntry{114, "Verificato"},
    StringEntry{115, "Preparation For Callback"},
    StringEntry{116, "Reset del modem"},
    StringEntry{117, "Waiting For Callback"},
    StringEntry{118, "Interactive"},
    StringEntry{119, "Retry Authentication"},
    StringEntry{120, "Callback Set By Caller"},
    StringEntry{121, "Password Expired"},
    StringEntry{122, "Conesso"},
    StringEntry{123, "Disconnesso"},

    StringEntry{TitleServiceMessage, "Messaggio da Varneta"},
    StringEntry{TitleServiceWarning, "Avviso da Varneta"},
    StringEntry{TitleServiceError, "Errore da Varneta"},
    StringEntry{TitleClientMessage, "VNT Client - Messaggio"},
    StringEntry{TitleClientWarning, "VNT Client - Avviso"},
    StringEntry{TitleClientError, "VNT Client - Errore"},
    StringEntry{OutOfMemory, "Out of memory!"},
    StringEntry{ConnectionClosed, "Connessione con Varneta chiusa!"},
    StringEntry{FileTooLargeToShow, "File troppo grosso per essere visualizzato. Usate un word processor come Write."},
    StringEntry{CannotOpenFile, "Impossibile aprire il file."},
    StringEntry{TooManyRequests, "Non è possibile inoltrare a Varneta ulteriori richieste.\nRiprovare "
                                 "l'operazione dopo che altre richieste siano state esaudite."},
    StringEntry{CannotOpenChannel, "Non è stato possibile aprire il canale di comunicazione con Varneta"},
    StringEntry{WrongSocketLibraryVersion, "Versione della libreria winsock non corretta"},
    StringEntry{CannotConnect, "Non è stato possibile stabilire la connessione con Varneta."},
    StringEntry{InternetAddressNotAllowed,
                "Non è permesso l'uso di un indirizzo Internet in questa occasione"},
    StringEntry{TransmissionError, "Errore di trasmissione. La connessione con Varneta è stata chiusa."},
    StringEntry{CannotStartViewer,
                "Non è stato possibile attivare il visualizzatore esterno.\nVerificate che le "
                "impostazioni siano corrette."},
    StringEntry{InvalidAddress, "L'indirizzo specificato non è corretto."},
    StringEntry{CannotSaveFile, "Non è stato possibile salvare nel file specificato."},
    StringEntry{FieldRequired, "Devi inserire un valore in questo campo prima di proseguire."},
    StringEntry{WrongForumPassword, "La password indicata non è valida!"},
    StringEntry{
        NoForumWriteRight,
        "Non disponi del permesso di scrivere messaggi pubblici in un forum.\nLeggi sulla rivista Pagineo "
        "le modalità per ottenere la certificazione o richiedi dalla pagina dei Servizi Primari di "
        "leggere l'etica di Varneta."},
    StringEntry{TransferRunning, "C'è ancora un trasferimento in corso, Desideri terminare ugualmente?"},
    StringEntry{WrongFormat, "Formato non corretto"},
    StringEntry{InvalidUserName, "Nome di utente non valido"},
    StringEntry{CertificationNeeded,
                "E' necessario certificarsi con Varneta prima di poter eseguire questa operazione. Per "
                "certificarsi, premere il pulsante con l'mmagine del telefono o scegliere la voce di menu "
                "File|Connetti."},

    // Command prompts, shown in the status bar while the menu item is highlighted.
    StringEntry{ChangePassword, "Cambia la password di accesso a Varneta"},
    StringEntry{Connect, "Si connette con il servizio Varneta"},
    StringEntry{FavouritesList, "Mostra la lista dei servizi preferiti"},
    StringEntry{GoTo, "Va direttamente al servizio indicato"},
    StringEntry{ComposeMail, "Scrive un nuovo messaggio di posta elettronica"},
    StringEntry{MailPreferences, "Modifica le preferenze della posta elettronica"},
    StringEntry{GeneralPreferences, "Modifica le preferenze generali"},
    StringEntry{Modem, "Modifica le impostazioni del modem"},
    StringEntry{OpenFile, "Apre un file e lo mostra con il visualizzatore adatto"},
    StringEntry{PrimaryServices, "Mostra la finestra dei servizi primari"},
    StringEntry{DownloadManager, "Mostra il gestore dei trasferimenti di file"},
    StringEntry{Mailbox, "Mostra la casella di posta elettronica"},
    StringEntry{UserList, "Cerca un utente di Varneta"},
    StringEntry{AddressBook, "Mostra la rubrica personale degli indirizzi"},
    StringEntry{FetchMail, "Scarica la posta in attesa nella casella"},
    StringEntry{Disconnect, "Chiude la connessione con il servizio Varneta"},
    StringEntry{Navigator, "Apre il navigatore dei servizi di Varneta"},
    StringEntry{Browser, "Avvia il browser World Wide Web"},
    StringEntry{SendOutboxes, "Invia i messaggi della casella in uscita"},
    StringEntry{ConnectionPreferences, "Modifica i parametri della connessione"},
    StringEntry{RegisterUser, "Registra i dati dell'utente"},
    StringEntry{ReadDownloadedMessages, "Legge i messaggi di forum scaricati"},
    StringEntry{CompactMessageStore, "Comprime il file dei messaggi di forum scaricati"},

    // Built-in access numbers: prefix, comma, number, node, optional " PAP".
    StringEntry{AccessNumberFirst + 0, "02,40010100 (Milano)"},
    StringEntry{AccessNumberFirst + 1, "06,50020200 (Roma)"},
    StringEntry{AccessNumberFirst + 2, "011,6003030 (Torino)"},
    StringEntry{AccessNumberFirst + 3, "010,5004040 (Genova) PAP"},
    StringEntry{AccessNumberFirst + 4, "051,6005050 (Bologna)"},
    StringEntry{AccessNumberFirst + 5, "055,3006060 (Firenze)"},
    StringEntry{AccessNumberFirst + 6, "081,7007070 (Napoli)"},
    StringEntry{AccessNumberFirst + 7, "080,5008080 (Bari) PAP"},
    StringEntry{AccessNumberFirst + 8, "091,6009090 (Palermo)"},
    StringEntry{AccessNumberFirst + 9, "041,5010101 (Venezia)"},
    StringEntry{AccessNumberFirst + 10, "045,8011111 (Verona)"},
    StringEntry{AccessNumberFirst + 11, "049,8012121 (Padova) PAP"},
    StringEntry{AccessNumberFirst + 12, "030,3013131 (Brescia)"},
    StringEntry{AccessNumberFirst + 13, "035,4014141 (Bergamo)"},
    StringEntry{AccessNumberFirst + 14, "070,6015151 (Cagliari)"},
    StringEntry{AccessNumberFirst + 15, "095,7016161 (Catania) PAP"},
    StringEntry{AccessNumberFirst + 16, "040,3017171 (Trieste)"},
    StringEntry{AccessNumberFirst + 17, "075,5018181 (Perugia)"},

    StringEntry{BrowserInstallerFirst + 0, "Expl32.exe"},
    StringEntry{BrowserInstallerFirst + 1, "Nets32.exe"},

    StringEntry{AppTitle, "Varneta"},
    StringEntry{IdleMessage, "In attesa di richieste"},
    StringEntry{FrameworkFileOpen, "Apre un file esistente"},
    StringEntry{FrameworkPrintSetup, "Modifica le impostazioni della stampante"},
    StringEntry{ArrangeIcons, "Dispone le icone nella parte inferiore della finestra"},
    StringEntry{Cascade, "Dispone le finestre sovrapposte"},
    StringEntry{Tile, "Dispone le finestre affiancate"},
    StringEntry{About, "Mostra le informazioni sul programma e il numero di versione"},
    StringEntry{Exit, "Chiude il programma"},
    StringEntry{HelpIndex, "Mostra l'indice degli argomenti della guida"},
    StringEntry{HelpUsing, "Spiega come usare la guida"},

    StringEntry{IndicatorCaps, "CAP"},
    StringEntry{IndicatorNum, "NUM"},
    StringEntry{IndicatorScroll, "SCRL"},
    StringEntry{IndicatorOnline, "ONLINE"},
    StringEntry{IndicatorError, "ERR"},
    StringEntry{IndicatorCounters, "000msg 000gg 00:00"},
    StringEntry{IndicatorWaiting, "ATTESA"},

    StringEntry{ToggleToolbar, "Mostra o nasconde la barra degli strumenti"},
    StringEntry{ToggleStatusBar, "Mostra o nasconde la barra di stato"},
};

// Lookups search by id, so the order is checked where the table is written.
static_assert(std::adjacent_find(kStrings.begin(), kStrings.end(),
                                 [](const StringEntry& a, const StringEntry& b) { return a.id >= b.id; }) ==
                  kStrings.end(),
              "string table must be sorted by id without duplicates");

} // namespace

// The span covers the entries in ascending id order without copying them. Callers may rely on that
// order for a binary search, as Find() in Resources.cpp does, and on each id occurring once, so
// that a match is the only one.
std::span<const StringEntry> StringTable() {
    // The array has static storage duration, so the span and pointers to its entries stay valid
    // after the return and for the rest of the run. Its elements are const, so callers cannot
    // disturb the order that was checked at compile time.
    return kStrings;
}

} // namespace vnt
