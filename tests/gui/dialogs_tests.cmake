# The small windows and dialogs of start-up, the write mode and the display preferences.
tip_gui_test(busy_notice_test BusyNoticeTest)
tip_gui_test(splash_window_test SplashWindowTest)
tip_gui_test(write_enable_dialog_test WriteEnableDialogTest)
tip_gui_test(set_data_path_dialog_test SetDataPathDialogTest)
tip_gui_test(confirm_edits_dialog_test ConfirmEditsDialogTest)
tip_gui_test(fonts_dialog_test FontsDialogTest)
tip_gui_test(prompter_test PrompterTest)
