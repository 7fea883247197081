#pragma once

#include <array>
#include <cstdint>

#include "platform/BitmapIds.h"

namespace vnt {

// One subject button of the primary services window: its control id, the
// caption under its picture, the bitmap resource and the client script that
// a click runs.
struct PrimarySubject {
    std::uint32_t id;
    const char* caption;
    unsigned bitmap;
    const char* script;
};

// The nine subject buttons, in the order of the window's layout (three rows).
inline constexpr std::array<PrimarySubject, 9> PrimarySubjects{{
    {1089, "Internet", bitmaps::SubjectInternet, "GO INTERNET"},
    {1081, "Informatica", bitmaps::SubjectComputing, "GO INFORMATICA"},
    {1084, "Foto", bitmaps::SubjectPhoto, "GO PHOTO"},
    {1082, "Viaggi", bitmaps::SubjectTravel, "GO VIAGGI"},
    {1063, "Lavoro", bitmaps::SubjectWork, "GO LAVORO"},
    {1085, "Edicola", bitmaps::SubjectNewsstand, "GO EDICOLA"},
    {1083, "Cinema", bitmaps::SubjectCinema, "GO CINEMA"},
    {1021, "Hobby", bitmaps::SubjectHobby, "GO HOBBY"},
    {1088, "Musica", bitmaps::SubjectMusic, "GO MUSICA"},
}};

// The subject of a button id, or none.
inline const PrimarySubject* FindPrimarySubject(std::uint32_t id) {
    for (const PrimarySubject& subject : PrimarySubjects)
        if (subject.id == id)
            return &subject;
    return nullptr;
}

} // namespace vnt
