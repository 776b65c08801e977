# Runs the benchmark on a tiny shop: it must finish, its results file must hold every scenario
# the runner lists, each with its figures and those of the bare limit, and the report must
# make a table of them with the growth between two results.
file(REMOVE_RECURSE ${KLASOR})
file(MAKE_DIRECTORY ${KLASOR})
set(DB ${KLASOR}/kucuk.db)
set(JSON ${KLASOR}/sonuc.json)

execute_process(COMMAND ${URET} --database ${DB} --seed 3 --scale 0.002 RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "generator failed: ${rc}")
endif()
# The generated shop must look like one the program made: a sale movement records the balance
# after it, a collection or payment (both its rows) the balance just before it; a collection
# leaves OdemeMiktari empty.
find_program(SQLITE3 sqlite3 REQUIRED)
set(denetim "
SELECT 'sale after', count(*) FROM cariHareketleri h WHERE h.HareketTipi = 'SATIŞ İŞLEM' AND h.Bakiye <>
  (SELECT sum(coalesce(e.HizmetTutar, 0) + coalesce(e.Borc, 0) - coalesce(e.Alacak, 0)) FROM cariHareketleri e
   WHERE e.MusteriNo = h.MusteriNo AND e.no <= h.no);
SELECT 'money before', count(*) FROM cariHareketleri h WHERE h.HareketTipi IN ('Tahsilat', 'Ödeme') AND h.Bakiye <>
  (SELECT coalesce(sum(coalesce(e.HizmetTutar, 0) + coalesce(e.Borc, 0) - coalesce(e.Alacak, 0)), 0) FROM cariHareketleri e
   WHERE e.MusteriNo = h.MusteriNo AND e.no < h.no);
SELECT 'finans row', count(*) FROM Finans f JOIN cariHareketleri h ON h.SatisNo = CAST(f.FinansNo AS TEXT)
  AND h.HareketTipi IN ('Tahsilat', 'Ödeme') WHERE f.bakiye IS NOT h.Bakiye;
SELECT 'collection amount', count(*) FROM Finans WHERE TahsilatMiktari IS NOT NULL AND OdemeMiktari IS NOT NULL;
SELECT 'no collections', count(*) = 0 FROM cariHareketleri WHERE HareketTipi = 'Tahsilat';
")
execute_process(COMMAND ${SQLITE3} -separator = ${DB} "${denetim}" OUTPUT_VARIABLE farklar RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "generated database could not be checked: ${rc}")
endif()
string(REGEX MATCHALL "[^\n]+=[1-9][0-9]*" yanlis "${farklar}")
if(yanlis)
  message(FATAL_ERROR "generated shop differs from the program's bookings: ${yanlis}")
endif()
string(REGEX MATCH "money before=0" tamam "${farklar}")
if(NOT tamam)
  message(FATAL_ERROR "generated shop not checked: ${farklar}")
endif()

execute_process(COMMAND ${OLC} --list OUTPUT_VARIABLE liste RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "runner --list failed: ${rc}")
endif()
execute_process(COMMAND ${OLC} --database ${DB} --runs 1 --json ${JSON}
                RESULT_VARIABLE rc OUTPUT_VARIABLE cikti ERROR_VARIABLE hata)
message("${cikti}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "runner failed (${rc}): ${hata}")
endif()

file(READ ${JSON} json)
string(JSON n ERROR_VARIABLE e LENGTH "${json}" scenarios)
if(e)
  message(FATAL_ERROR "results file is not the expected JSON: ${e}")
endif()
string(REPLACE "\n" ";" beklenen "${liste}")
list(FILTER beklenen EXCLUDE REGEX "^$")
list(LENGTH beklenen nb)
if(NOT n EQUAL nb OR nb LESS 30)
  message(FATAL_ERROR "${n} scenarios in the results, ${nb} listed")
endif()
math(EXPR son "${n} - 1")
foreach(i RANGE ${son})
  string(JSON id GET "${json}" scenarios ${i} id)
  list(GET beklenen ${i} b)
  if(NOT id STREQUAL b)
    message(FATAL_ERROR "scenario ${i} is ${id}, expected ${b}")
  endif()
  string(JSON v GET "${json}" scenarios ${i} figure_ms)
  if(NOT v GREATER 0)
    message(FATAL_ERROR "${id}: figure_ms is ${v}")
  endif()
  foreach(alan bare_ms ratio scans)
    string(JSON v ERROR_VARIABLE e GET "${json}" scenarios ${i} ${alan})
    if(e)
      message(FATAL_ERROR "${id}: no ${alan}")
    endif()
  endforeach()
endforeach()
foreach(yol machine.cpu sqlite qt load_start load_end database.rows.uretim_hizmet memory.peak_kb)
  string(REPLACE "." ";" parcalar ${yol})
  string(JSON v ERROR_VARIABLE e GET "${json}" ${parcalar})
  if(e OR v STREQUAL "" OR v STREQUAL "null")
    message(FATAL_ERROR "results lack ${yol}")
  endif()
endforeach()
string(JSON pencere GET "${json}" memory windows_opened)
if(pencere LESS 10)
  message(FATAL_ERROR "the memory walk opened ${pencere} windows and documents")
endif()

# The report: one row per scenario and the memory line, with the growth between two results.
execute_process(COMMAND ${CIZELGE} ${JSON} ${JSON} OUTPUT_VARIABLE tablo RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "report failed: ${rc}")
endif()
string(REGEX MATCHALL "[|] (ok|[*][*]MISS[*][*][^|\n]*) [|]\n" satirlar "${tablo}")
list(LENGTH satirlar ns)
math(EXPR beklenenSatir "${nb} + 1")
if(NOT ns EQUAL beklenenSatir OR NOT tablo MATCHES "[|] growth [|]" OR NOT tablo MATCHES "Load average")
  message(FATAL_ERROR "report has ${ns} rows, expected ${beklenenSatir}:\n${tablo}")
endif()
