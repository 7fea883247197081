#pragma once

namespace vnt {

// What a request is for: its name code, the priority it is created with and
// whether the creator refuses it while one of the same code is running
// (CreateRequest) or skips that check (AllocateRequest).
struct RequestName {
    int code;
    unsigned priority;
    bool checked;
};

namespace request {

inline constexpr RequestName EndVisitRoom{2, 4, false};
inline constexpr RequestName EndVisitForm{3, 4, false};
inline constexpr RequestName EndVisitForum{4, 4, false};
inline constexpr RequestName GetMail{5, 4, true};
inline constexpr RequestName DeleteMail{6, 4, true};
inline constexpr RequestName GetItemControl{7, 3, false};
inline constexpr RequestName GetItemControlSecond{8, 3, false};
inline constexpr RequestName FormListQuery{9, 4, true};
inline constexpr RequestName FormButtonCommand{10, 4, true};
inline constexpr RequestName GetItem{11, 3, true};
inline constexpr RequestName GoPrimary{12, 3, true};
inline constexpr RequestName Download{13, 1, false};
inline constexpr RequestName GetItemInfo{14, 4, true};
inline constexpr RequestName GoTo{15, 3, true};
inline constexpr RequestName GoNavigator{16, 4, true};
inline constexpr RequestName ChangePassword{17, 4, true};
inline constexpr RequestName MailWithAttachments{18, 2, true};
inline constexpr RequestName Interpreter{19, 4, false};
// Codes 20-25: the interpreter's requests that must not overlap.
inline constexpr RequestName InterpreterChecked(int offset) {
    return {20 + offset, 4, true};
}
inline constexpr RequestName ForumMessage{26, 2, true};
inline constexpr RequestName Upload{27, 2, true};
inline constexpr RequestName QueryUser{28, 4, true};
inline constexpr RequestName Join{29, 4, true};
inline constexpr RequestName ForumVisit{30, 4, false};
inline constexpr RequestName ExplorerRetrieve{31, 4, true};
inline constexpr RequestName GoFavourite{32, 4, true};
inline constexpr RequestName ForumMessages{33, 4, true};
inline constexpr RequestName RetrieveMessage{34, 4, true};
inline constexpr RequestName KillServerRequest{35, 4, true};
inline constexpr RequestName GetPolicy{36, 4, true};
inline constexpr RequestName GetItemControlButton{37, 3, false};

} // namespace request
} // namespace vnt
