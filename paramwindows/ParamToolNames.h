/*
 * Holds the names by which the parameter windows look up menu-bar bands and tools. The lookup
 * happens at run time, so the compiler cannot notice a name that differs from the menu bar's own.
 * In the two arrays the position counts: clsParamsMaster uses the index directly as window id or
 * axis.
 */
#pragma once

// Names of the menu-bar bands and tools the parameter windows drive.
namespace ParamToolNames {

inline constexpr char kNavigatorBand[] = "bndParameterNavigator";
inline constexpr char kEditBand[] = "EditMenu";
inline constexpr char kToolsBand[] = "ToolsMenu";
inline constexpr char kSetCombo[] = "cboParameterSets";
inline constexpr char kViewNavigator[] = "MenuViewNavigator";

// The navigator's window tools, by window id.
inline constexpr const char *kWindowTools[6]
        = {"MenuPUnitParameters",       "MenuPFeedRateParameters", "MenuPMachineParameters",
           "MenuPCoordinateParameters", "MenuPZoneParameters",     "MenuPServoParameters"};
// The axis tools, by axis.
inline constexpr const char *kAxisTools[4]
        = {"MenuPXAxis", "MenuPYAxis", "MenuPZAxis", "MenuPUAxis"};
inline constexpr char kMinimiseSet[] = "MenuPMinSet";
inline constexpr char kRestoreSet[] = "MenuPParamRestore";
inline constexpr char kOpenAllSet[] = "MenuPOpenAllSet";
inline constexpr char kCloseSet[] = "MenuPCloseParamSet";
// RefreshAllWindows shows one of these two and hides the other; in RunTool only kInvalid starts an
// action.
inline constexpr char kValid[] = "MenuPValid";
inline constexpr char kInvalid[] = "MenuPInValid";

inline constexpr char kCopyWindow[] = "MenuEditCopyWindow";
inline constexpr char kPasteWindow[] = "MenuEditPasteWindow";
inline constexpr char kCopyAxis[] = "MenuEditCopyAxis";
inline constexpr char kPasteAxis[] = "MenuEditPasteAxis";
inline constexpr char kResetAxis[] = "MenuEditResetAxis";
inline constexpr char kResetAllAxes[] = "MenuEditResetAllAxes";
inline constexpr char kCopySet[] = "MenuEditCopySet";
inline constexpr char kPasteSet[] = "MenuEditPasteSet";
inline constexpr char kUndo[] = "MenuEditUndo";
// RunTool has no entry for these two and returns false for them.
inline constexpr char kEditCopy[] = "MenuEditCopy";
inline constexpr char kEditPaste[] = "MenuEditPaste";

} // namespace ParamToolNames
