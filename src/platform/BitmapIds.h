#pragma once

#include <array>

namespace vnt::bitmaps {

// Numbers of the bitmap resources (BitmapPath). Lists, outline and buttons
// draw them as they are; the toolbar strip holds one image per button.

// Toolbar strip: ToolbarButtonSize-pixel squares side by side, in the order of
// the toolbar's buttons (separators take no image): Connetti, Disconnetti,
// Apri file, Lista preferiti, Navigatore, Rubrica personale, Componi un
// messaggio, browser, help index.
inline constexpr unsigned Toolbar = 2;
inline constexpr int ToolbarButtonSize = 24;
inline constexpr int ToolbarButtonCount = 9;

// 16x16 list and outline pictures.
inline constexpr unsigned DefaultEntry = 101; // outline root, file entries sent with picture 0
inline constexpr unsigned OutlineLastBranch = 106;
inline constexpr unsigned OutlineVerticalLine = 107;
inline constexpr unsigned MailKindN = 115; // and unknown kinds
inline constexpr unsigned MailKindH = 123;
inline constexpr unsigned MailKindA = 124;
inline constexpr unsigned MailKindP = 125;
inline constexpr unsigned Message = 126; // kind 'M', forum messages, outbox entries
inline constexpr unsigned OutlineBranch = 128;
inline constexpr unsigned InternetAddress = 140;
inline constexpr unsigned ServiceAddress = 141;
inline constexpr unsigned FolderOpen = 164;
inline constexpr unsigned FolderClosed = 165; // collapsed outline node, thread with replies
// Service-list kinds: entries reached with GO and entries opened with GETITEM.
inline constexpr unsigned FavouriteService = 112;
inline constexpr unsigned ServiceLink = 159;
inline constexpr unsigned ServiceHost = 182;
inline constexpr unsigned ItemPicture = 122;
inline constexpr unsigned ItemPresentation = 152;
inline constexpr unsigned ItemAudio = 155;
inline constexpr unsigned ItemVideo = 156;
inline constexpr unsigned ItemPackage = 157;
inline constexpr unsigned ItemPage = 158;

// Pictures of the connect dialog and the primary services window.
inline constexpr unsigned ServiceLogo = 135;

// Picture buttons of the views and dialogs.
inline constexpr unsigned ButtonDetails = 188;
inline constexpr unsigned ButtonDelete = 189;
inline constexpr unsigned ButtonResume = 190;
inline constexpr unsigned ButtonPause = 191;
inline constexpr unsigned ButtonUpload = 192;
inline constexpr unsigned ButtonDownload = 193;
inline constexpr unsigned ButtonClose = 194;
inline constexpr unsigned ButtonOpen = 195;
inline constexpr unsigned ButtonReply = 196;
inline constexpr unsigned ButtonSend = 197;
inline constexpr unsigned ButtonAttach = 198;
inline constexpr unsigned ButtonSave = 199; // also "fetch all mail" in the mailbox
inline constexpr unsigned ButtonAddressBook = 200;
inline constexpr unsigned ButtonPrint = 226;

// Subject buttons of the primary services window.
inline constexpr unsigned SubjectInternet = 205;
inline constexpr unsigned SubjectComputing = 209;
inline constexpr unsigned SubjectPhoto = 210;
inline constexpr unsigned SubjectTravel = 211;
inline constexpr unsigned SubjectWork = 212;
inline constexpr unsigned SubjectNewsstand = 213;
inline constexpr unsigned SubjectCinema = 215;
inline constexpr unsigned SubjectHobby = 216;
inline constexpr unsigned SubjectMusic = 217;

inline constexpr std::array kAll{
    Toolbar,          DefaultEntry, OutlineLastBranch, OutlineVerticalLine, MailKindN,        MailKindH,
    MailKindA,        MailKindP,    Message,           OutlineBranch,       InternetAddress,  ServiceAddress,
    FolderOpen,       FolderClosed, ServiceLogo,       ButtonDetails,       ButtonDelete,     ButtonResume,
    ButtonPause,      ButtonUpload, ButtonDownload,    ButtonClose,         ButtonOpen,       ButtonReply,
    ButtonSend,       ButtonAttach, ButtonSave,        ButtonAddressBook,   ButtonPrint,      SubjectInternet,
    SubjectComputing, SubjectPhoto, SubjectTravel,     SubjectWork,         SubjectNewsstand, SubjectCinema,
    SubjectHobby,     SubjectMusic, FavouriteService,  ServiceLink,         ServiceHost,      ItemPicture,
    ItemPresentation, ItemAudio,    ItemVideo,         ItemPackage,         ItemPage,
};

} // namespace vnt::bitmaps
