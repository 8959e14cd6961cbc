# The maker: its name, and the addresses the About text shows.
set(VELMARIS_MAKER Quorvale)
file(STRINGS ${CMAKE_SOURCE_DIR}/about/about_text.h maker_lines REGEX "#define VELMARIS_MAKER_(WEB|MAIL)_ADDRESS")
string(REGEX REPLACE ".*WEB_ADDRESS \"([^\"]+)\".*" "\\1" maker_web_address "${maker_lines}")
string(REGEX REPLACE ".*MAIL_ADDRESS \"([^\"]+)\".*" "\\1" maker_mail_address "${maker_lines}")
