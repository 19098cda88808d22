#pragma once

// The three states of a check box of the framework's controls and lists.
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
