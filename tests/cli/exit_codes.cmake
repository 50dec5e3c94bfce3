# Runs tip-batch as a user would and checks its exit codes and messages:
#   cmake -DTIP_BATCH=<exe> -DFIXTURE=<dir> -DWORK=<scratch dir> -P exit_codes.cmake
cmake_policy(SET CMP0054 NEW)
file(REMOVE_RECURSE "${WORK}")
file(COPY "${FIXTURE}/" DESTINATION "${WORK}/data")
file(MAKE_DIRECTORY "${WORK}/program")

function(run expected_code expected_stream expected_text)
    execute_process(COMMAND "${TIP_BATCH}" --program-dir "${WORK}/program" ${ARGN}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL expected_code)
        message(FATAL_ERROR "tip-batch ${ARGN}: exit code ${code}, expected ${expected_code}\n${out}\n${err}")
    endif()
    if(expected_stream STREQUAL "out")
        set(text "${out}")
    else()
        set(text "${err}")
    endif()
    string(FIND "${text}" "${expected_text}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "tip-batch ${ARGN}: expected '${expected_text}' on std${expected_stream}, got:\n${text}")
    endif()
endfunction()

run(0 out "Projects: 4" --data "${WORK}/data" info)
run(1 err "${WORK}/no-such-directory is not an existing directory" --data "${WORK}/data"
    export-csv "${WORK}/no-such-directory")
# Both spreadsheet files or neither: a directory named funding.csv keeps projects.csv
# as it was.
file(MAKE_DIRECTORY "${WORK}/sheets/funding.csv")
file(WRITE "${WORK}/sheets/projects.csv" "earlier")
run(1 err "${WORK}/sheets/funding.csv' could not be written" --data "${WORK}/data"
    export-csv "${WORK}/sheets")
file(READ "${WORK}/sheets/projects.csv" projects)
file(GLOB sheets RELATIVE "${WORK}/sheets" "${WORK}/sheets/*")
if(NOT projects STREQUAL "earlier" OR NOT sheets STREQUAL "funding.csv;projects.csv")
    message(FATAL_ERROR "export-csv beside a directory funding.csv: projects.csv holds '${projects}', the directory ${sheets}")
endif()
execute_process(COMMAND "${TIP_BATCH}" --program-dir "${WORK}/program" --data "${WORK}/data" --now 2026-12-15T14:07 listing
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code OUTPUT_VARIABLE out)
file(READ "${WORK}/tip.out" printed)
string(FIND "${printed}" "12-15-2026" stamp)
if(NOT code EQUAL 0 OR stamp EQUAL -1)
    message(FATAL_ERROR "tip-batch listing: exit code ${code}, stamp at ${stamp}\n${out}")
endif()

# Option values that cannot be used refuse the run with exit code 1 and a message on
# standard error, and tip.out stays as it was: the same bytes where one was printed
# before, none where there was none. The arguments are given one by one, empty ones
# included, as a shell passes "$VAR" of an unset variable.
file(READ "${WORK}/tip.out" printed HEX)
file(MAKE_DIRECTORY "${WORK}/clean")
function(refused expected_text)
    set(command "\"${TIP_BATCH}\"")
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE 1 ${last})
        string(REPLACE "\"" "\\\"" argument "${ARGV${i}}")
        string(APPEND command " \"${argument}\"")
    endforeach()
    foreach(directory "${WORK}" "${WORK}/clean")
        cmake_language(EVAL CODE "execute_process(COMMAND ${command} WORKING_DIRECTORY \"${directory}\"
                                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)")
        string(FIND "${err}" "${expected_text}" found)
        if(NOT code EQUAL 1 OR found EQUAL -1)
            message(FATAL_ERROR "tip-batch ${command}: exit code ${code}, expected 1 and "
                                "'${expected_text}' on stderr, got:\n${err}")
        endif()
    endforeach()
    file(READ "${WORK}/tip.out" now HEX)
    if(NOT now STREQUAL printed OR EXISTS "${WORK}/clean/tip.out")
        message(FATAL_ERROR "tip-batch ${command}: tip.out was written")
    endif()
endfunction()
set(at --program-dir "${WORK}/program" --data "${WORK}/data")
set(pages_form "--pages must be page numbers from 1 up separated by commas, at most 200 of them (for example \"2, 4\"), not")
refused("${pages_form} '0'." ${at} listing --pages 0)
refused("${pages_form} '-5,abc'." ${at} listing --pages -5,abc)
refused("${pages_form} '99999999999999999999'." ${at} listing --pages 99999999999999999999)
refused("${pages_form} '2,,3'." ${at} listing --pages 2,,3)
refused("${pages_form} ''." ${at} listing --pages "")
# The basic listing has two pages: North County, then Regional Programs.
refused("--pages names page 3, past the last page: the listing has 2 pages." ${at} listing --pages "1, 3")
refused("--start 3 is past the last page: the listing has 2 pages." ${at} listing --start 3)
refused("--start '0': The start page must be a whole number of 1 or more." ${at} listing --start 0)
refused("--start '1.5': The start page must be a whole number of 1 or more." ${at} listing --start 1.5)
refused("--start '': The start page must be a whole number of 1 or more." ${at} listing --start "")
refused("--pages and --start cannot be given together" ${at} listing --pages 1 --start 2)
refused("--subset must name a subset file; the name given is empty." ${at} listing --subset "")
refused("--printer must name an installed printer; the name given is empty." ${at} listing --printer "")
refused("A table choice is a number from 1 to 9 or 'document', not '10'." ${at} tables 1 10)
refused("A table choice is a number from 1 to 9 or 'document', not 'all'." ${at} tables all)
refused("--printer must name an installed printer; the name given is empty." ${at} tables 1 --printer "")
refused("The printer 'Nowhere' is not installed." ${at} construction-table --printer Nowhere)
refused("find needs a criterion" ${at} find --all-funds --print)
refused("find needs a criterion" ${at} find)
refused("--route needs a value; the value given is empty or blank." ${at} find --route " " --print)
refused("--type-group must be a group number of Project Type: 1 (Highway Capacity), 2 (Bridge Repair), 3 (Transit Vehicles); not '9'." ${at} find --type-group 9 --print)
refused("--type-group needs a value; the value given is empty or blank." ${at} find --type-group "" --print)
refused("--division and --municipality cannot be given together" ${at} find --division "North County" --municipality Northtown --print)
refused("--functional-class must be a code of fc.lst, not 'u3'." ${at} find --functional-class u3 --print)
refused("The printer 'Nowhere' is not installed." ${at} find --route "NY 9" --listing --printer Nowhere)
# --pdf takes the place of tip.out, so it cannot go to a printer as well; render-pcl
# names the print file it cannot read. No PDF file is left behind by a refusal.
set(pdf_and_printer "--pdf and --printer cannot be given together: the pages go into a PDF file or to a printer.")
refused("${pdf_and_printer}" ${at} listing --pdf refused.pdf --printer Laser)
refused("${pdf_and_printer}" ${at} tables 1 --printer Laser --pdf refused.pdf)
refused("${pdf_and_printer}" ${at} construction-table --pdf refused.pdf --printer Nowhere)
refused("${pdf_and_printer}" ${at} find --route "NY 9" --listing --pdf refused.pdf --printer Laser)
refused("--pdf must name a file; the name given is empty." ${at} listing --pdf "")
refused("--pdf goes with --print or --listing." ${at} find --route "NY 9" --pdf refused.pdf)
refused("missing.pcl could not be read." render-pcl missing.pcl refused.pdf)
refused("export-csv must name a directory; the name given is empty." ${at} export-csv "")
refused("render-pcl must name the PDF file; the name given is empty." render-pcl "${WORK}/tip.out" "")
# The print file under its own name, another spelling of it or a link to it would be
# replaced by its pages.
file(CREATE_LINK "${WORK}/tip.out" "${WORK}/linked.out" SYMBOLIC)
foreach(pdf "${WORK}/tip.out" "${WORK}/clean/../tip.out" "${WORK}/linked.out")
    refused("The PDF file ${pdf} is the print file ${WORK}/tip.out: name another file for the PDF."
            render-pcl "${WORK}/tip.out" "${pdf}")
endforeach()
# A print file of more pages than any report is refused; no PDF file is made.
string(ASCII 12 form_feed)
string(REPEAT "${form_feed}" 10001 pages)
file(WRITE "${WORK}/pages.pcl" "${pages}")
refused("The PDF file ${WORK}/refused.pdf could not be made: the print file ${WORK}/pages.pcl prints more than 10000 pages, more than any report of the program."
        render-pcl "${WORK}/pages.pcl" "${WORK}/refused.pdf")
if(EXISTS "${WORK}/refused.pdf" OR EXISTS "${WORK}/clean/refused.pdf")
    message(FATAL_ERROR "a refused --pdf wrote its PDF file")
endif()
set(now_form "--now must be a date of the calendar and a time of the 24-hour clock as YYYY-MM-DDTHH:MM, not")
refused("${now_form} '2026-02-31T10:00'." ${at} --now 2026-02-31T10:00 listing)
refused("${now_form} '2026-12-15T24:00'." ${at} --now 2026-12-15T24:00 listing)
refused("${now_form} ''." ${at} --now "" listing)
refused("--data must name the data directory; the name given is empty." --program-dir "${WORK}/program" --data "" listing)
refused("--program-dir must name the program directory; the name given is empty." --program-dir "" --data "${WORK}/data" listing)
# Valid page choices print as before.
execute_process(COMMAND "${TIP_BATCH}" ${at} listing --pages " 2 " WORKING_DIRECTORY "${WORK}/clean"
                RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT EXISTS "${WORK}/clean/tip.out")
    message(FATAL_ERROR "tip-batch listing --pages ' 2 ': exit code ${code}\n${out}")
endif()
execute_process(COMMAND "${TIP_BATCH}" ${at} listing --start 2 WORKING_DIRECTORY "${WORK}/clean"
                RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out MATCHES "^Formatted 2 pages into ")
    message(FATAL_ERROR "tip-batch listing --start 2: exit code ${code}\n${out}")
endif()
# The listing as a PDF file in place of tip.out, and the print file made into one.
function(expect_pdf file what)
    file(READ "${file}" head LIMIT 5 HEX)
    if(NOT head STREQUAL "255044462d")  # %PDF-
        message(FATAL_ERROR "tip-batch ${what}: ${file} is no PDF document")
    endif()
endfunction()
file(REMOVE "${WORK}/clean/tip.out")
execute_process(COMMAND "${TIP_BATCH}" ${at} listing --pdf listing.pdf WORKING_DIRECTORY "${WORK}/clean"
                RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out STREQUAL "Formatted 2 pages into ${WORK}/clean/listing.pdf.\n"
   OR EXISTS "${WORK}/clean/tip.out")
    message(FATAL_ERROR "tip-batch listing --pdf: exit code ${code}\n${out}")
endif()
expect_pdf("${WORK}/clean/listing.pdf" "listing --pdf")
run(0 out "Wrote the pages of ${WORK}/tip.out into ${WORK}/program/rendered.pdf."
    render-pcl "${WORK}/tip.out" "${WORK}/program/rendered.pdf")
expect_pdf("${WORK}/program/rendered.pdf" "render-pcl")
run(1 err "${WORK}/none/rendered.pdf" render-pcl "${WORK}/tip.out" "${WORK}/none/rendered.pdf")
run(64 err "" render-pcl "${WORK}/tip.out")
# Find Projects: the result lines on standard output as the results window shows them
# (compared as hexadecimal digits from a file, as a text read would lose the CRs); the
# report of the matches into tip.out in the current directory.
function(expect_output file text what)
    file(READ "${file}" actual HEX)
    string(HEX "${text}" expected)
    if(NOT actual STREQUAL expected)
        message(FATAL_ERROR "tip-batch ${what}: standard output ${actual}, expected ${expected}")
    endif()
endfunction()
execute_process(COMMAND "${TIP_BATCH}" ${at} find --fund-source " CMAQ "
                RESULT_VARIABLE code OUTPUT_FILE "${WORK}/found.txt")
if(NOT code EQUAL 0)
    message(FATAL_ERROR "tip-batch find --fund-source ' CMAQ ': exit code ${code}")
endif()
expect_output("${WORK}/found.txt"
              "N10    Replace the Lakeside bridge\r\nR5     Regional rideshare program\r\n"
              "find --fund-source ' CMAQ '")
file(REMOVE "${WORK}/clean/tip.out")
execute_process(COMMAND "${TIP_BATCH}" ${at} --now 2026-12-15T14:07 find --type-group 2 --all-funds
                        --print
                WORKING_DIRECTORY "${WORK}/clean" RESULT_VARIABLE code OUTPUT_FILE "${WORK}/found.txt"
                ERROR_VARIABLE err)
file(READ "${WORK}/clean/tip.out" found)
string(FIND "${found}" "The search detailed below yeilded 1 match." count)
string(FIND "${found}" "12-15-2026,  2:07 PM" stamp)
if(NOT code EQUAL 0 OR count EQUAL -1 OR stamp EQUAL -1
   OR NOT err MATCHES "^Printed the report of 1 match into ")
    message(FATAL_ERROR "tip-batch find --type-group 2 --print: exit code ${code}\n${err}")
endif()
expect_output("${WORK}/found.txt" "N10    Replace the Lakeside bridge\r\n" "find --type-group 2")
# The load's warnings go to standard error, apart from the result lines.
file(COPY "${FIXTURE}/" DESTINATION "${WORK}/warned")
file(READ "${WORK}/warned/north.dat" north)
string(REPLACE ",06/2027,U3," ",06/2027,Q9," north "${north}")
file(WRITE "${WORK}/warned/north.dat" "${north}")
execute_process(COMMAND "${TIP_BATCH}" --program-dir "${WORK}/program" --data "${WORK}/warned"
                        find --fund-source CMAQ
                RESULT_VARIABLE code OUTPUT_FILE "${WORK}/found.txt" ERROR_VARIABLE err)
string(FIND "${err}" "Warning: Functional Class for project N1 'Q9'  was invalid and removed." warned)
if(NOT code EQUAL 0 OR warned EQUAL -1)
    message(FATAL_ERROR "tip-batch find with a load warning: exit code ${code}\n${err}")
endif()
expect_output("${WORK}/found.txt"
              "N10    Replace the Lakeside bridge\r\nR5     Regional rideshare program\r\n"
              "find with a load warning")

# Project Monitoring reads its side files from the directory data beside the program.
run(1 err "prjman.mon, enhfs.mon and enhance.mon does not exist" --data "${WORK}/data" monitoring)
file(WRITE "${WORK}/program/data/prjman.mon" "\"412345\",\"J.SMITH\"\r\n")
file(WRITE "${WORK}/program/data/enhfs.mon" "\"LOCAL\"\r\n")
file(WRITE "${WORK}/program/data/enhance.mon" "")
run(0 out "The data has been printed to the files temp1.txt thru temp5.txt." --data "${WORK}/data" monitoring)
file(READ "${WORK}/program/temp4.txt" enhancements)
string(FIND "${enhancements}" "N1\t4123.45\t" n1)
string(FIND "${enhancements}" "\tJ. Smith\t" manager)
if(n1 EQUAL -1 OR manager EQUAL -1)
    message(FATAL_ERROR "tip-batch monitoring: temp4.txt lacks N1 or its manager:\n${enhancements}")
endif()

# Check DOT Submittal: the cells of transmit.txt match; another agency after the first
# line stops the check; an empty file checks nothing.
file(WRITE "${WORK}/dot.csv" "412345,Widen,PE,STP,,0,.25,2028,,KESL\r\n"
     "538201,Replace the Lakeside bridge,ROW,CMAQ,,0,2,2028,,KESL\r\n"
     "538201,Replace the Lakeside bridge,CON,CMAQ,,0,3.1,2029,,KESL\r\n"
     ",Regional rideshare program,PE,CMAQ,,0,.8,2028,,KESL\r\n")
run(0 out "The DOT data matched the KESL data." --data "${WORK}/data" dot-check "${WORK}/dot.csv")
file(APPEND "${WORK}/dot.csv" "412345,Widen,PE,STP,,0,.25,2028,,DOT\r\n")
run(1 err "Fatal Error: There's a data error for PIN 412345 on the  .25 line in the DOT file."
    --data "${WORK}/data" dot-check "${WORK}/dot.csv")
file(WRITE "${WORK}/dot.csv" "")
run(1 err "holds no record: nothing was checked." --data "${WORK}/data" dot-check "${WORK}/dot.csv")
run(64 err "" --data "${WORK}/data" dot-check)

# The summary tables print into tip.out in the current directory; the checks write
# their files into the program directory and name them.
execute_process(COMMAND "${TIP_BATCH}" ${at} tables document 8 WORKING_DIRECTORY "${WORK}/clean"
                RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out MATCHES "^Writing to File TIPCheck.Dat\nPrinted 5 reports into "
   OR NOT EXISTS "${WORK}/clean/tip.out" OR NOT EXISTS "${WORK}/data/tipcheck.dat")
    message(FATAL_ERROR "tip-batch tables document 8: exit code ${code}\n${out}")
endif()
run(0 out "The data is in the file ${WORK}/program/planref.txt." --data "${WORK}/data" planref)
run(0 out "The data is in the file ${WORK}/program/ra.txt." --data "${WORK}/data" ra)
run(0 out "funding exceeds $5M is in the file '${WORK}/program/thresh.lst'." --data "${WORK}/data" threshold 5.0)
set(threshold_form "The threshold must be a number of million dollars (for example 5.0) that an amount holds as typed, with about seven significant digits at most, not")
run(1 err "${threshold_form} 'lots'." --data "${WORK}/data" threshold lots)
run(1 err "${threshold_form} '99999999999999999999'." --data "${WORK}/data" threshold 99999999999999999999)
run(0 out "The projects with bad letting dates are listed in the file '${WORK}/program/badlets.lst'." --data "${WORK}/data" letting)
run(64 err "" --data "${WORK}/data" tables)

run(0 out "shift-funding" --help)
run(0 out "transcom.txt.  It needs to be read as a tab delimitted text file" --data "${WORK}/data" transmittal)
run(0 out "compare.txt.  It needs to be imported" --data "${WORK}/data" compare)
run(0 out "Wrote the web pages of 4 projects" --data "${WORK}/data" web)
if(NOT EXISTS "${WORK}/program/tiplist/SORTPIN.HTM" OR NOT EXISTS "${WORK}/program/transmit.txt")
    message(FATAL_ERROR "web, transmittal: files missing in ${WORK}/program")
endif()

# diff: 0 when the earlier copy is the same, 3 when it differs, 1 when it cannot be
# loaded or an option cannot be used. The fixture has no rules file: the defaults class.
file(COPY "${FIXTURE}/" DESTINATION "${WORK}/old")
run(0 out "Amendments: 0, net change 0.000" --data "${WORK}/data" diff "${WORK}/old")
run(0 err "note: revrules.def was not found: the default rules are used." --data "${WORK}/data" diff "${WORK}/old")
file(READ "${WORK}/old/north.dat" earlier)
string(REPLACE "06/2027" "09/2027" earlier "${earlier}")
file(WRITE "${WORK}/old/north.dat" "${earlier}")
run(3 out "    Letting Date: 09/2027 -> 06/2027" --data "${WORK}/data" diff "${WORK}/old")
run(3 out "Administrative modifications: 1, net change 0.000" --data "${WORK}/data" diff "${WORK}/old")
run(3 out "<li>Letting Date: 09/2027 -&gt; 06/2027</li>" --data "${WORK}/data" diff "${WORK}/old" --format html)
run(3 out "" --data "${WORK}/data" diff "${WORK}/old" --format csv --output "${WORK}/amend.csv")
file(READ "${WORK}/amend.csv" amendment)
string(FIND "${amendment}" "Project,North County,N1,Administrative modification,Field,Letting Date,,,09/2027,06/2027," found)
if(found EQUAL -1)
    message(FATAL_ERROR "diff --output: amend.csv holds:\n${amendment}")
endif()
run(1 err "could not be loaded" --data "${WORK}/data" diff "${WORK}/nowhere")
run(1 err "--format must be text, csv or html, not 'xml'." --data "${WORK}/data" diff "${WORK}/old" --format xml)
execute_process(COMMAND "${TIP_BATCH}" ${at} diff "${WORK}/old" --output ""
                RESULT_VARIABLE code ERROR_VARIABLE err)
string(FIND "${err}" "--output must name a file; the name given is empty." found)
if(NOT code EQUAL 1 OR found EQUAL -1)
    message(FATAL_ERROR "tip-batch diff --output '': exit code ${code}\n${err}")
endif()
run(3 out "Printed the amendment report into ${WORK}/packet.pdf." --data "${WORK}/data" diff "${WORK}/old" --print --pdf "${WORK}/packet.pdf")
if(NOT EXISTS "${WORK}/packet.pdf")
    message(FATAL_ERROR "diff --print --pdf: no ${WORK}/packet.pdf")
endif()
set(one_state "Name the earlier state to compare with: OLD_DIR, --version NAME or --revision N, exactly one of them.")
run(1 err "${one_state}" --data "${WORK}/data" diff)
run(1 err "${one_state}" --data "${WORK}/data" diff "${WORK}/old" --version adopted)
run(1 err "${one_state}" --data "${WORK}/data" diff --version adopted --revision 1)
run(1 err "--format cannot be given with --print" --data "${WORK}/data" diff "${WORK}/old" --print --format csv)
run(1 err "--pdf goes with --print." --data "${WORK}/data" diff "${WORK}/old" --pdf "${WORK}/p.pdf")
run(1 err "There is no version named 'adopted'." --data "${WORK}/data" diff --version adopted)
run(1 err "There is no revision 'x1'" --data "${WORK}/data" diff --revision x1)
run(64 err "" --data "${WORK}/data" shift-years up)
run(1 err "YYYY-MM-DDTHH:MM" --now 2026-13-01T10:00 --data "${WORK}/data" info)
run(2 err "no drive.def" info)

# drive.def beside the program names the data directory.
file(WRITE "${WORK}/program/drive.def" "${WORK}/data\r\n")
run(0 out "Saved 2 division files." pack)
# The save recorded the data set as it stood (revision 1) and its own revision.
file(READ "${WORK}/data/north.dat" present)
string(REPLACE "06/2027" "09/2027" present "${present}")
file(WRITE "${WORK}/data/north.dat" "${present}")
run(3 out "    Letting Date: 06/2027 -> 09/2027" diff --revision 1)
run(1 err "There is no revision '9': the history holds revisions 1 to" diff --revision 9)

file(WRITE "${WORK}/data/write.def" " 0 \r\n")
run(1 err "You are in read-only mode.  The data will not be saved." --data "${WORK}/data" pack)

# A fatal data error: its exact message on standard error, exit code 2.
file(READ "${WORK}/data/fundsorc.dat" sources)
string(REPLACE " 80   20    0 STP " " 80   20    1 STP " sources "${sources}")
file(WRITE "${WORK}/data/fundsorc.dat" "${sources}")
run(2 err "Funding splits don't sum to 100 % for fund source `STP'.  This is a fatal error.  Correct the problem with an editor and try again." --data "${WORK}/data" info)
