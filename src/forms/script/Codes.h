/*
 * Gives names to the numbers that the vocabulary attaches to script words, and sets the ranges
 * that divide them into kinds. The parser uses the command and option ranges to find where a
 * command starts and what belongs to it, ClassifyCode uses the narrower ranges to choose a
 * handler, and the handlers then switch on single codes. The numbers must agree with the
 * vocabulary, so changing one here alone makes the client act on a different word. A code without
 * a name still has the kind of its range.
 */
#pragma once

#include <cstdint>

// The codes of the server command language that the client acts on. The
// words that stand for them live in the vocabulary file; code here names the
// numbers, never the words.
namespace vnt::codes {

using Code = std::uint16_t;

// Ranges: the code alone decides what a command is.
inline constexpr Code ServerCommandFirst = 300;
// The whole range is forwarded without a look at the single code: 350 has no name below, yet its
// source text is collected and sent like that of 300.
inline constexpr Code ServerCommandLast = 4999;
inline constexpr Code ClientActionFirst = 5000;
// Client actions begin right after the server commands, so 4999 is forwarded to the server and
// 5000 is handled in the client.
inline constexpr Code ClientActionLast = 7999;
inline constexpr Code TargetSelectionFirst = 8000;
// The next range starts at 10000. Codes 9000 to 9999 are Inert: they are parsed with their
// arguments and then do nothing.
inline constexpr Code TargetSelectionLast = 8999;
inline constexpr Code AttributeFirst = 10000;
// Codes 15000 to 19999 are Inert too.
inline constexpr Code AttributeLast = 14999;
inline constexpr Code ControlFirst = 20000;
// Blocks follow at once, at 21000. Both ranges start on an even number and end on an odd one, so
// no start and end pair is split between two kinds.
inline constexpr Code ControlLast = 20999;
inline constexpr Code BlockFirst = 21000;
// Codes 22000 to 22999 lie between blocks and events and are Inert.
inline constexpr Code BlockLast = 21999;
inline constexpr Code EventFirst = 23000;
// Codes 24000 to 29999 are the last Inert stretch of the command range.
inline constexpr Code EventLast = 23999;
// Tied to the server range, so both lower bounds move together. A script word with code 299 cannot
// begin a command, and the parser answers it with Stop.
inline constexpr Code CommandFirst = ServerCommandFirst;
// Must stay below OptionFirst. Inside a command, a word in this range ends that command while an
// option word is added to it, so a code in both ranges could never be read as an option.
inline constexpr Code CommandLast = 29999;
inline constexpr Code OptionFirst = 30000;
// A word above this, such as 32761, is neither command nor option: first in a command it gives
// Stop, later it is treated as argument text.
inline constexpr Code OptionLast = 32760;

// Server commands: collected from scripts and forwarded; the client also
// builds some of them itself.
inline constexpr Code ServerGo = 300;
inline constexpr Code ServerGoTo = 301;
inline constexpr Code ServerExplorerRetrieve = 302;
inline constexpr Code ServerGetItem = 303;
inline constexpr Code ServerGetItemControl = 304;
inline constexpr Code ServerGetItemInfo = 305;
inline constexpr Code ServerEndVisit = 306;
inline constexpr Code ServerFillSql = 310;
inline constexpr Code ServerFillFt = 311;
inline constexpr Code ServerMapTo = 312;
inline constexpr Code ServerInsertForm = 313;
inline constexpr Code ServerDetailForm = 314;
inline constexpr Code ServerRetrieveMail = 400;
inline constexpr Code ServerGetMail = 401;
inline constexpr Code ServerGetMessage = 402;
inline constexpr Code ServerDeleteMail = 403;
inline constexpr Code ServerMessageRead = 404;
inline constexpr Code ServerStoreMail = 405;
inline constexpr Code ServerDownloadMail = 406;
inline constexpr Code ServerQueryUser = 407;
inline constexpr Code ServerChangePassword = 408;
inline constexpr Code ServerJoin = 500;
inline constexpr Code ServerRetrieveMessages = 501;
inline constexpr Code ServerStoreMessage = 502;
inline constexpr Code ServerGetForumItems = 503;
inline constexpr Code ServerGetForumDocs = 504;
inline constexpr Code ServerAddVisit = 505;
inline constexpr Code ServerGetPolicy = 506;
inline constexpr Code ServerUpload = 507;
inline constexpr Code ServerDownloadMessage = 508;
inline constexpr Code ServerDownload = 600;
// The highest server command named here; those from 602 to 4999 are still forwarded.
inline constexpr Code ServerKillRequest = 601;

// Client actions.
inline constexpr Code ActionSetVisible = 5001;
inline constexpr Code ActionSetText = 5003;
inline constexpr Code ActionSetFlag = 5008;
inline constexpr Code ActionAddEntry = 5012;
inline constexpr Code ActionMessageBox = 5017;
inline constexpr Code ActionSetClickScript = 5019;
inline constexpr Code ActionAddServerMail = 5020;
inline constexpr Code ActionShowServerMail = 5021;
inline constexpr Code ActionForumMessage = 5022;
inline constexpr Code ActionViewItem = 5023;
inline constexpr Code ActionSetForumNumber = 5024;
inline constexpr Code ActionFillSql = 5025;
inline constexpr Code ActionSetFont = 5026;
inline constexpr Code ActionAddDownload = 5027;
inline constexpr Code ActionSetOption = 5028;
inline constexpr Code ActionSetDoubleClickScript = 5029;
inline constexpr Code ActionSetSelectScript = 5030;
inline constexpr Code ActionGetItem = 5031;
inline constexpr Code ActionMapTo = 5032;
inline constexpr Code ActionShowText = 5033;
inline constexpr Code ActionNewMail = 5034;
inline constexpr Code ActionGo = 5035;
inline constexpr Code ActionCloseRoom = 5036;
inline constexpr Code ActionAddMessageHeader = 5037;
inline constexpr Code ActionFileInfo = 5038;
inline constexpr Code ActionResendMail = 5039;
inline constexpr Code ActionForumPolicy = 5040;
// Handled by the rules of WriteClientSetting, which refuses anything but a bare file name and also
// the settings file itself.
inline constexpr Code ActionWriteSetting = 5043;
inline constexpr Code ActionCompleteRequest = 5044;
inline constexpr Code ActionUserFound = 5045;
inline constexpr Code ActionSetNumber = 5046;
inline constexpr Code ActionDisconnect = 5047;
inline constexpr Code ActionClear = 5048;
inline constexpr Code ActionInsertForm = 5049;
// 5050 is passed over because it stands in IgnoredActions below, as do 5041, 5042 and 5054.
inline constexpr Code ActionAddNode = 5051;
inline constexpr Code ActionDetailForm = 5052;
inline constexpr Code ActionStoreIncomingMail = 5053;
inline constexpr Code ActionCopyNumber = 5055;
inline constexpr Code ActionOfferFile = 5056;
inline constexpr Code ActionFillFt = 5057;
inline constexpr Code ActionAddDocumentItem = 5059;
// Accepted and ignored; every other unlisted action code is "not supported".
inline constexpr Code IgnoredActions[] = {5041, 5042, 5050, 5054};

// Target selection.
inline constexpr Code SelectRoom = 8001;
inline constexpr Code SelectMailbox = 8002;
// 8003 has no name: it is classified as target selection, but SelectTarget reaches its default
// case and the current target stays.
inline constexpr Code SelectDownloads = 8004;
inline constexpr Code SelectMainForm = 8005;
// Takes a record number, or a name when the number reads as 0.
inline constexpr Code SelectForum = 8006;
inline constexpr Code SelectContainer = 8007;
// Besides setting the target, this one activates the frame of the navigator's first view.
inline constexpr Code SelectNavigator = 8008;

// Attributes of the control or block being built.
inline constexpr Code AttrPosition = 10001;
inline constexpr Code AttrVisible = 10002;
inline constexpr Code AttrDefault = 10003;
inline constexpr Code AttrText = 10004; // also a block's title
inline constexpr Code AttrIcon = 10005;
inline constexpr Code AttrBackColour = 10006;
inline constexpr Code AttrFlag = 10007;
inline constexpr Code AttrSpare = 10008;
inline constexpr Code AttrOption = 10009;
inline constexpr Code AttrBorder = 10010;
inline constexpr Code AttrNumber = 10011; // also a form's number and a forum's id
inline constexpr Code AttrAlignment = 10012;
inline constexpr Code AttrMaxLength = 10013;
inline constexpr Code AttrPassword = 10014;
inline constexpr Code AttrCase = 10015;
inline constexpr Code AttrAutoScroll = 10016;
inline constexpr Code AttrReadOnly = 10017;
inline constexpr Code AttrWantReturn = 10018;
inline constexpr Code AttrAutoVScroll = 10019;
inline constexpr Code AttrVScroll = 10020;
inline constexpr Code AttrHScroll = 10021;
inline constexpr Code AttrCheckFlag = 10022;
inline constexpr Code AttrThirdState = 10023;
inline constexpr Code AttrCheck = 10024;
inline constexpr Code AttrSorted = 10025;
// 10026 is skipped, but it lies in the attribute range and is still handed to the description
// builder.
inline constexpr Code AttrFont = 10027;
inline constexpr Code AttrTabStops = 10028;
inline constexpr Code AttrTexts = 10029;
inline constexpr Code AttrTextNumbers = 10030;
inline constexpr Code AttrBitmap = 10031;
inline constexpr Code AttrSearchNote = 10032;
inline constexpr Code AttrSearchSource = 10033;
// 10034 and 10035 have no names either and are passed to the builder in the same way.
inline constexpr Code AttrExtraText = 10036;
inline constexpr Code AttrTextColour = 10037;
inline constexpr Code AttrSearchCondition = 10038;
inline constexpr Code AttrDataType = 10039;
inline constexpr Code AttrForumFlag10040 = 10040;
inline constexpr Code AttrForumPassword = 10041;
inline constexpr Code AttrForumFlag10042 = 10042;
inline constexpr Code AttrFilesRight = 10043;
inline constexpr Code AttrMessagesRight = 10044;
inline constexpr Code AttrNews = 10045;
inline constexpr Code AttrLastVisit = 10046;
inline constexpr Code AttrAction = 10047;
inline constexpr Code AttrDocumentsRight = 10048;
inline constexpr Code AttrAreaNumber = 10049;
inline constexpr Code AttrNoAreas = 10050;

// Controls: the even code starts one, the next odd code ends it.
inline constexpr Code ControlPushButton = 20000;
// The end codes have no constants. For this control 20002 starts and 20003 ends, which IsStartCode
// tells apart by the remainder of a division by 2.
inline constexpr Code ControlFrame = 20002;
inline constexpr Code ControlPlaceholder = 20004;
inline constexpr Code ControlIconPlaceholder = 20006;
inline constexpr Code ControlItemPicture = 20008;
inline constexpr Code ControlComboBox = 20010;
inline constexpr Code ControlLabel = 20012;
inline constexpr Code ControlEdit = 20014;
inline constexpr Code ControlMultiLineEdit = 20016;
inline constexpr Code ControlWindowlessButton = 20018;
inline constexpr Code ControlCheckButton = 20020;
inline constexpr Code ControlStateButton = 20022;
inline constexpr Code ControlListBox = 20024;
// The even codes 20026 and 20028 are unnamed but still count as control starts.
inline constexpr Code ControlPictureButton = 20030;
inline constexpr Code ControlSearchButton = 20032;
inline constexpr Code ControlServiceList = 20034;

// Description blocks: the even code starts one, the next odd code ends it.
inline constexpr Code BlockForm = 21000;
inline constexpr Code BlockFormWithoutNumber = 21002;
// 21004, and 21010 further down, are unnamed but still classified as blocks.
inline constexpr Code BlockForum = 21006;
inline constexpr Code BlockMailbox = 21008;
inline constexpr Code BlockDownloads = 21012;

// Event scripts of the control being built.
inline constexpr Code EventClick = 23001;
// Events do not come in pairs: odd and even codes both stand for an event, so IsStartCode means
// nothing for them.
inline constexpr Code EventDoubleClick = 23002;
inline constexpr Code EventSelect = 23003;

// Option words.
inline constexpr Code AffirmativeWord = 30011;
// IsYes compares with the affirmative word only, so this word, any other option word and a missing
// option all read as no.
inline constexpr Code NegativeWord = 30012;
// These words become options only after a command whose vocabulary entry allows options. After
// other commands they are treated as plain arguments.
inline constexpr Code AlignLeft = 30013;
inline constexpr Code AlignRight = 30014;
inline constexpr Code AlignCentre = 30015;
inline constexpr Code CaseUnchanged = 30016;
inline constexpr Code CaseUpper = 30017;
inline constexpr Code CaseLower = 30018;
inline constexpr Code ComboDropDown = 30020;
inline constexpr Code ComboDropDownList = 30021;
inline constexpr Code ComboSimple = 30022;
inline constexpr Code ListSingle = 30023;
inline constexpr Code ListMultiple = 30024;
inline constexpr Code ListExtended = 30025;
inline constexpr Code PictureModeFirst = 30030;
// First and last bound a run of seven option words, 30030 to 30036, both ends included.
inline constexpr Code PictureModeLast = 30036;
inline constexpr Code FrameBlack = 30038;
inline constexpr Code FrameBlackRectangle = 30039;
inline constexpr Code FrameGrey = 30040;
inline constexpr Code FrameGreyRectangle = 30041;
inline constexpr Code FrameWhite = 30042;
inline constexpr Code FrameWhiteRectangle = 30043;
inline constexpr Code RightRead = 30044;
inline constexpr Code RightReadWrite = 30045;
inline constexpr Code RightNone = 30046;
inline constexpr Code MessageNoReply = 30047;
inline constexpr Code MessageNews = 30048;
inline constexpr Code DownloadShowWhenReceived = 30049;
// The highest option word named here. Codes from 30051 to 32760 are still read as options by the
// parser.
inline constexpr Code MessageHideReply = 30050;

} // namespace vnt::codes
