#pragma once

namespace orvane {

// What the system's error number of a refused file operation (as
// GetLastError gives it) says of the file.
enum class FileRefusal {
    NotThere,  // no such file or stream, or none that the volume can have
    Locked,    // another program has it open, or is on its way to let go of it
    Other,
};

// The error numbers as Microsoft documents them (System Error Codes).
inline FileRefusal ClassifyFileError(unsigned long error) {
    switch (error) {
    case 2:    // ERROR_FILE_NOT_FOUND
    case 3:    // ERROR_PATH_NOT_FOUND
    case 123:  // ERROR_INVALID_NAME: "name:stream" where the volume has no streams
        return FileRefusal::NotThere;
    case 5:   // ERROR_ACCESS_DENIED: also a file whose deletion is pending
    case 32:  // ERROR_SHARING_VIOLATION
    case 33:  // ERROR_LOCK_VIOLATION
        return FileRefusal::Locked;
    default: return FileRefusal::Other;
    }
}

// What a failed deletion of a file's zone mark (its Zone.Identifier stream)
// means: the mark is not there, or the deletion is tried again while the
// file is locked (a scanner looking at the file just written), or the mark
// stays.
enum class ZoneMarkDeletion { Gone, TryAgain, Kept };

inline ZoneMarkDeletion JudgeZoneMarkDeletion(unsigned long error) {
    switch (ClassifyFileError(error)) {
    case FileRefusal::NotThere: return ZoneMarkDeletion::Gone;
    case FileRefusal::Locked: return ZoneMarkDeletion::TryAgain;
    case FileRefusal::Other: break;
    }
    return ZoneMarkDeletion::Kept;
}

}  // namespace orvane
