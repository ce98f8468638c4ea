/*
 * Holds the English texts as a constant table of id and text. The MessageSource constructor copies
 * it into its map, and describeSuiteError falls back on it when a language module lacks an id. The
 * ids are tied to code elsewhere: suiteErrorMessage computes some of them by adding an offset to a
 * base, so a text moved to another id would be reported for the wrong code.
 */
#pragma once

// The bridge's own English messages, ids 100 to 149, exactly as the suite expects them
// (their spelling included); ids 150 and 151 have no text.

namespace hlv {

// A plain aggregate, so that the table below can be a compile-time constant; the texts become
// QStrings only when a source is built.
struct EnglishMessage
{
    int id;
    // Decoded as UTF-8 by MessageSource, so any character outside ASCII must be stored in that
    // encoding.
    const char *text;
};

// Ids 105 to 141 must all stay present, since describeSuiteError takes the English text without
// testing for it. Each "%s" is filled in order of appearance, so the order within a text is part
// of what callers rely on: id 146 with the arguments "A" and "B" ends in "(Import setting = A:
// Current setting = B)". The "%08X" in ids 135 to 141 is searched for literally and must keep
// exactly that spelling to be replaced by the code.
inline constexpr EnglishMessage EnglishMessages[] = {
        {100, "HLVClientConnection"},
        {101, "TODO? path is different to the latest registered file in the project manager"},
        {102, "TODO: IDS_HALVON_SAVE_FILE_ERROR"},
        {103, "TODO:  IDS_FILE_CAPTION_SAVE_AS"},
        {104, "TODO: IDS_FILE_ALREADY_EXISTS"},
        {105, "Halvon error: File in use"},
        {106, "Halvon error: Invalid cookie"},
        {107, "Halvon error: Access denied"},
        {108, "Halvon error: Opened error"},
        {109, "Halvon error: Invalid window handle"},
        {110, "Quirn Error: Datasource name is invalid"},
        {111, "Quirn Error: String format error"},
        {112, "Quirn Error: Invalid interface pointer"},
        {113, "Quirn Error: Invalid path"},
        {114, "Quirn Error: Database has been opened already"},
        {115, "Quirn Error: Invalid file"},
        {116, "Quirn Error: Invalid type"},
        {117, "Quirn Error: Invalid Key"},
        {118, "Quirn Error: The device has already been selected"},
        {119, "Quirn Error: Device is locked"},
        {120, "Quirn Error: Device is unlocked"},
        {121, "Quirn Error: Device is read-only"},
        {122, "Quirn Error: Device is a gateway device"},
        {123, "Quirn Error:  Device has already been occupied"},
        {124, "Quirn Error: Device has not been occupied"},
        {125, "Quirn Error: The project is closed"},
        {126, "Quirn Error: The variable manager or device manager has been destroyed."},
        {127, "Quirn Error: The device/variable has been released"},
        {128, "Quirn Error: Duplicate name"},
        {129, "Quirn Error: QUIRN_E_LINK_KEY"},
        {130, "Quirn Error: QUIRN_E_EXIST_LINK_AREA"},
        {131, "Quirn Error: Invalid property id"},
        {132, "Quirn Error: Access denied"},
        {133, "Quirn Error: Device has children"},
        {134, "Quirn Error: Internal error - invalid key"},
        {135, "QUIRN: Unexpected Quirn Error: %08X"},
        {136, "QUIRN: Unexpected compare/merge lib error: %08X"},
        {137, "QUIRN: Unexpected compare/merge GUI error: %08X"},
        {138, "QUIRN: Unexpected memory map error: %08X"},
        {139, "QUIRN: Unexpected file management error: %08X"},
        {140, "QUIRN: Unexpected search service error: %08X"},
        {141, "QUIRN: Unexpected project manager error: %08X"},
        {142, "The file is already open"},
        {143, "Failed to open tool file.  Was this file imported into Netrika or the IO Table without being checked?  If so, the please import it again with checking enabled."},
        {144, "You havd launched the tool for the Halvon device %s.  This Halvon device is currently linked to the device %s in your tool file.  If the name of the device within your tool file is changed to match the information from Halvon the this will clash with an existing name.  To work around this problem, please re-name the device in the starter application\""},
        {145, "The tool file chosen does not contain a %s device"},
        {146, "The configuration of the device in Halvon does not match the configuration within the tool file.  Do you want to update your file to match the Halvon informatinon? (Import setting = %s: Current setting = %s)"},
        {147, "You can not import this file because the setting %s is not matched. (Import file %s : Current setting %s)"},
        {148, "In order to complete the import process, and update the master file for the device within Halvon, you must save the tool file.  Do you want to save the tool file now?"},
        {149, "It cannot be opened due to invalid project information. If the file has been imported without checking by Netrika or IO Table, please import it again with checking by Netrika or IO Table"},
};

} // namespace hlv
