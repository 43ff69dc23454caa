# Build settings: secrets, service identifiers and addresses. Development defaults here;
# release builds pass their own values with -D. The values end up in a generated header
# (blixo/BuildSettings.h) and never appear as literals in the sources. Each value must be
# printable ASCII; it reaches the header as a C string literal with every backslash, double quote
# and question mark escaped, so the code sees exactly the characters given. Configure errors name
# a setting, never its value.
set(BLIXO_SAVE_PASSPHRASE "Blixo-dev-passphrase-23" CACHE STRING
    "Pass phrase of the save block cipher (23 printable ASCII characters)")
set(BLIXO_LEADERBOARD_ID "CgkIdevleaderbrd01" CACHE STRING
    "Score service leaderboard identifier (18 characters)")
set(BLIXO_ACHIEVEMENT_IDS
    "CgkIdevachievmnt00;CgkIdevachievmnt01;CgkIdevachievmnt02;CgkIdevachievmnt03;CgkIdevachievmnt04;CgkIdevachievmnt05;CgkIdevachievmnt06;CgkIdevachievmnt07;CgkIdevachievmnt08;CgkIdevachievmnt09"
    CACHE STRING "The ten achievement identifiers of the score service, separated by semicolons")
set(BLIXO_OFFERWALL_APP_ID "00000000-0000-4000-8000-000000000000" CACHE STRING
    "Offer wall application identifier (UUID text)")
set(BLIXO_OFFERWALL_SECRET "devsecretkey00000000" CACHE STRING
    "Offer wall secret key (20 letters and digits)")
set(BLIXO_MORE_GAMES_URL "https://example.com/more-games" CACHE STRING "Address of the more-games page")
set(BLIXO_STORE_PAGE_URL "https://example.com/store/blixo" CACHE STRING "Address of the game's store page")

# blixo_c_string_literal(<out-var> <setting-name> <value>): <value> as a C string literal, quotes
# included; a configure error when it holds anything but printable ASCII.
function(blixo_c_string_literal out name value)
  if(NOT value MATCHES "^[ -~]*$")
    message(FATAL_ERROR "${name} must hold printable ASCII characters only (space to tilde)")
  endif()
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "?" "\\?" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

string(LENGTH "${BLIXO_SAVE_PASSPHRASE}" _blixo_pass_len)
if(NOT _blixo_pass_len EQUAL 23 OR NOT BLIXO_SAVE_PASSPHRASE MATCHES "^[ -~]*$")
  message(FATAL_ERROR
          "BLIXO_SAVE_PASSPHRASE must be 23 printable ASCII characters (space to tilde); it has ${_blixo_pass_len}")
endif()
string(LENGTH "${BLIXO_LEADERBOARD_ID}" _blixo_lb_len)
if(NOT _blixo_lb_len EQUAL 18)
  message(FATAL_ERROR "BLIXO_LEADERBOARD_ID must be 18 characters long (it is ${_blixo_lb_len})")
endif()
list(LENGTH BLIXO_ACHIEVEMENT_IDS _blixo_ach_count)
if(NOT _blixo_ach_count EQUAL 10)
  message(FATAL_ERROR "BLIXO_ACHIEVEMENT_IDS must hold 10 identifiers (it holds ${_blixo_ach_count})")
endif()

foreach(_setting IN ITEMS SAVE_PASSPHRASE LEADERBOARD_ID OFFERWALL_APP_ID OFFERWALL_SECRET MORE_GAMES_URL
                          STORE_PAGE_URL)
  blixo_c_string_literal(BLIXO_${_setting}_LITERAL BLIXO_${_setting} "${BLIXO_${_setting}}")
endforeach()
set(_blixo_ach_init "")
foreach(_id IN LISTS BLIXO_ACHIEVEMENT_IDS)
  blixo_c_string_literal(_literal BLIXO_ACHIEVEMENT_IDS "${_id}")
  string(APPEND _blixo_ach_init "    ${_literal},\n")
endforeach()
set(BLIXO_ACHIEVEMENT_IDS_INIT "${_blixo_ach_init}")

set(BLIXO_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in" "${BLIXO_GENERATED_DIR}/blixo/BuildSettings.h" @ONLY)

# For the tests: a sample holding every character the escaping must get right, as a literal and
# as its bytes, so that a test can compare the two.
if(BLIXO_TESTS)
  set(_blixo_sample [=[a\b"c??=d;e @BLIXO_LEADERBOARD_ID@ ${CMAKE_COMMAND} %s 'f' #g \n ~\]=])
  blixo_c_string_literal(BLIXO_LITERAL_SAMPLE_LITERAL BLIXO_LITERAL_SAMPLE "${_blixo_sample}")
  string(HEX "${_blixo_sample}" _blixo_sample_hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " BLIXO_LITERAL_SAMPLE_BYTES "${_blixo_sample_hex}")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/BuildSettingsLiteralSample.h.in"
                 "${BLIXO_GENERATED_DIR}/blixo/BuildSettingsLiteralSample.h" @ONLY)
endif()

add_library(blixo_settings INTERFACE)
target_include_directories(blixo_settings INTERFACE "${BLIXO_GENERATED_DIR}")
