# The small windows and dialogs of start-up, the write mode and the display preferences.
tip_gui_test(busy_notice_test busy_notice_test.cpp)
tip_gui_test(splash_window_test splash_window_test.cpp)
tip_gui_test(write_enable_dialog_test write_enable_dialog_test.cpp)
tip_gui_test(set_data_path_dialog_test set_data_path_dialog_test.cpp)
tip_gui_test(confirm_edits_dialog_test confirm_edits_dialog_test.cpp)
tip_gui_test(fonts_dialog_test fonts_dialog_test.cpp)
tip_gui_test(prompter_test prompter_test.cpp)
