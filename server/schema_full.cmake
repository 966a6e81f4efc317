# Concatenates the migrations into one schema file, each under "-- migration: NAME".
file(WRITE ${OUT} "-- Generated from server/migrations; do not edit.\n")
foreach(m ${MIGRATIONS})
  get_filename_component(name ${m} NAME_WE)
  file(READ ${m} sql)
  file(APPEND ${OUT} "-- migration: ${name}\n${sql}\n")
endforeach()
