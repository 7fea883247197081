-- The rows of the seeded content. Screens, templates and items come from
-- their own files; this file refers to them by number.

INSERT INTO service_aliases (alias, screen) VALUES
  ('HOME', 1000), ('PRINCIPALE', 1000),
  ('WEB', 1100), ('COMPUTER', 1200), ('GLOSSARIO', 1200), ('FOTOGRAFIA', 1300),
  ('TURISMO', 1400), ('OFFERTE', 1500), ('CURRICULUM', 1510), ('NOTIZIE', 1600),
  ('GIORNALI', 1600), ('FILM', 1700), ('TEMPO LIBERO', 1800), ('CLASSIFICHE', 1900);

INSERT INTO documents (number, title, text_item, picture_item) VALUES
  (501, 'Come si usa Varneta', 2501, 2000),
  (502, 'Nuovo servizio: pubblica il tuo curriculum', 2502, 2005),
  (503, 'Manutenzione programmata', 2503, 0),
  (504, 'Nuove tariffe dal primo del mese', 2504, 0),
  (601, 'Nuove regole per il traffico in centro', 2601, 2006),
  (602, 'La nazionale vince in amichevole', 2602, 2006),
  (603, 'Previsioni del tempo per il fine settimana', 2603, 2006),
  (604, 'Borsa: una settimana in rialzo', 2604, 2006),
  (611, 'Roma in tre giorni', 2611, 2004),
  (612, 'Firenze, la culla del Rinascimento', 2612, 2004),
  (613, 'Venezia fuori dai percorsi più battuti', 2613, 2004),
  (621, 'Programmatore C++ - Milano', 2621, 2005),
  (622, 'Receptionist per la stagione estiva - Rimini', 2622, 2005),
  (623, 'Tecnico di manutenzione - Torino', 2623, 2005),
  (631, 'Il ragù della domenica', 2631, 2008),
  (632, 'Le rose sul balcone', 2632, 2008),
  (633, 'Il primo trenino', 2633, 2008),
  (634, 'I francobolli del Regno', 2634, 2008),
  (641, 'Come si naviga nel World Wide Web', 2641, 2001),
  (642, 'La posta elettronica in dieci minuti', 2642, 2001),
  (651, 'Consigli per fotografare', 2651, 2003);

-- The primary services window: double-clicking a service sends GO and its
-- label, an announcement GETITEM and its number.
INSERT INTO primary_entries (list, position, line, number, picture, label) VALUES
  ('SERVICES', 1, 'Pagina principale di Varneta', 1000, 101, 'MAIN_FORM'),
  ('SERVICES', 2, 'Cinema: la programmazione nelle sale', 1700, 101, 'CINEMA'),
  ('SERVICES', 3, 'Edicola: le notizie del giorno', 1600, 101, 'EDICOLA'),
  ('SERVICES', 4, 'Lavoro: offerte e curriculum', 1500, 101, 'LAVORO'),
  ('SERVICES', 5, 'Viaggi: le guide alle città d''arte', 1400, 101, 'VIAGGI'),
  ('SERVICES', 6, 'Informatica: il glossario', 1200, 101, 'INFORMATICA'),
  ('SERVICES', 7, 'Musica: le classifiche', 1900, 101, 'MUSICA'),
  ('NWS', 1, 'Nuovo servizio: pubblica il tuo curriculum', 502, 126, 'ANNUNCIO'),
  ('NWS', 2, 'Manutenzione programmata domenica notte', 503, 126, 'ANNUNCIO'),
  ('NWS', 3, 'Nuove tariffe dal primo del mese', 504, 126, 'ANNUNCIO'),
  ('NWS', 4, 'Come si usa Varneta', 501, 126, 'ANNUNCIO');

-- The navigator: areas (164) and sub-areas (165) hold services, whose
-- numbers are those of their screens.
INSERT INTO navigator_nodes (number, parent, position, text, picture) VALUES
  (9001, 0, 1, 'Informazione e cultura', 164),
  (9002, 0, 2, 'Tecnologia', 164),
  (9003, 0, 3, 'Tempo libero', 164),
  (9004, 0, 4, 'Lavoro e formazione', 164),
  (1000, 0, 5, 'Pagina principale', 101),
  (9011, 9001, 1, 'Giornali e riviste', 165),
  (1700, 9001, 2, 'Cinema', 101),
  (1900, 9001, 3, 'Musica', 101),
  (1600, 9011, 1, 'Edicola', 101),
  (1100, 9002, 1, 'Internet', 101),
  (1200, 9002, 2, 'Informatica', 101),
  (1300, 9002, 3, 'Foto', 101),
  (1400, 9003, 1, 'Viaggi', 101),
  (1800, 9003, 2, 'Hobby', 101),
  (9012, 9003, 3, 'Sport (in preparazione)', 165),
  (1500, 9004, 1, 'Offerte di lavoro', 101),
  (1510, 9004, 2, 'Invia il tuo curriculum', 101),
  (2100, 9002, 4, 'Vetrina dei controlli', 101);

-- Rows of the forms' lists. A film's number is what DETAILFORM sends back;
-- an article's is its document, which its kind (122) opens with GETITEM.
INSERT INTO entries (id, collection, position, title, line, filter, body, kind, label, picture_item) VALUES
  (7001, 'FILM', 1, 'Il postino dell''isola', 'Il postino dell''isola' || char(9) || 'Cinema Adriano, ore 18:00 e 20:30', 'Roma',
   'Su una piccola isola del Sud un giovane postino porta ogni giorno la posta a un grande poeta in esilio, e dalla loro amicizia nasce la passione per le parole.', 0, 'Il postino dell''isola', 2007),
  (7002, 'FILM', 2, 'Cinema di paese', 'Cinema di paese' || char(9) || 'Cinema Barberini, ore 21:00', 'Roma',
   'Un regista famoso torna in Sicilia per un funerale e ripercorre l''infanzia trascorsa nella cabina di proiezione del cinema del paese.', 0, 'Cinema di paese', 2007),
  (7003, 'FILM', 3, 'Isola dimenticata', 'Isola dimenticata' || char(9) || 'Cinema Odeon, ore 20:00 e 22:15', 'Milano',
   'Durante la guerra un gruppo di soldati italiani viene dimenticato su un''isola greca, dove il tempo sembra fermarsi.', 0, 'Isola dimenticata', 2007),
  (7004, 'FILM', 4, 'La bicicletta rubata', 'La bicicletta rubata' || char(9) || 'Cineteca, ore 19:30', 'Milano',
   'Nella Roma del dopoguerra un attacchino cerca con il figlio la bicicletta che gli è stata rubata e senza la quale perderà il lavoro.', 0, 'La bicicletta rubata', 2007),
  (7005, 'FILM', 5, 'Storie di Napoli', 'Storie di Napoli' || char(9) || 'Cinema Metropolitan, ore 18:30', 'Napoli',
   'Sei episodi di vita napoletana, tra comicità e malinconia, con i grandi attori della commedia italiana.', 0, 'Storie di Napoli', 2007),
  (7006, 'FILM', 6, 'Il gioco del padre', 'Il gioco del padre' || char(9) || 'Cinema Odeon, ore 20:45', 'Bologna',
   'Un padre inventa un gioco per proteggere il figlio dall''orrore della guerra.', 0, 'Il gioco del padre', 2007),
  (601, 'ARTICOLI', 1, 'Nuove regole per il traffico in centro', 'Nuove regole per il traffico in centro', '', '', 122, 'Articolo', 0),
  (602, 'ARTICOLI', 2, 'La nazionale vince in amichevole', 'La nazionale vince in amichevole', '', '', 122, 'Articolo', 0),
  (603, 'ARTICOLI', 3, 'Previsioni del tempo per il fine settimana', 'Previsioni del tempo per il fine settimana', '', '', 122, 'Articolo', 0),
  (604, 'ARTICOLI', 4, 'Borsa: una settimana in rialzo', 'Borsa: una settimana in rialzo', '', '', 122, 'Articolo', 0),
  (7101, 'GLOSSARIO', 1, 'modem', 'Modem' || char(9) || 'apparecchio che collega il computer alla linea telefonica', '',
   'Il modem trasforma i dati del computer in suoni che viaggiano sulla linea telefonica, e viceversa.', 0, 'modem', 0),
  (7102, 'GLOSSARIO', 2, 'byte', 'Byte' || char(9) || 'otto bit: un carattere di testo', '',
   'Il byte è l''unità di misura della memoria: un chilobyte vale 1024 byte.', 0, 'byte', 0),
  (7103, 'GLOSSARIO', 3, 'memoria', 'Memoria RAM' || char(9) || 'la memoria di lavoro del computer', '',
   'La memoria RAM conserva i programmi in esecuzione e si svuota quando il computer si spegne.', 0, 'memoria', 0),
  (7104, 'GLOSSARIO', 4, 'disco rigido', 'Disco rigido' || char(9) || 'la memoria permanente del computer', '',
   'Il disco rigido conserva programmi e documenti anche a computer spento.', 0, 'disco', 0),
  (7105, 'GLOSSARIO', 5, 'browser', 'Browser' || char(9) || 'programma per visitare i siti del World Wide Web', '',
   'Il browser legge le pagine dei siti e le mostra con testo, immagini e collegamenti.', 0, 'browser', 0),
  (7201, 'CLASSIFICA', 1, 'Estate al mare', '1' || char(9) || 'Estate al mare' || char(9) || 'Laura Bellini', 'Pop', '', 0, 'Pop', 0),
  (7202, 'CLASSIFICA', 2, 'Strade di notte', '1' || char(9) || 'Strade di notte' || char(9) || 'I Ribelli', 'Rock', '', 0, 'Rock', 0),
  (7203, 'CLASSIFICA', 3, 'Ali di vento', '2' || char(9) || 'Ali di vento' || char(9) || 'I Ribelli', 'Rock', '', 0, 'Rock', 0),
  (7204, 'CLASSIFICA', 4, 'Il cantastorie', '1' || char(9) || 'Il cantastorie' || char(9) || 'Marco Ferri', 'Cantautori', '', 0, 'Cantautori', 0),
  (7205, 'CLASSIFICA', 5, 'Cieli di Liguria', '2' || char(9) || 'Cieli di Liguria' || char(9) || 'Paolo Sarti', 'Cantautori', '', 0, 'Cantautori', 0),
  (7206, 'CLASSIFICA', 6, 'Le quattro stagioni', '1' || char(9) || 'Le quattro stagioni' || char(9) || 'Antonio Vivaldi', 'Classica', '', 0, 'Classica', 0),
  (7207, 'CLASSIFICA', 7, 'Domenica in piazza', '2' || char(9) || 'Domenica in piazza' || char(9) || 'Gianni Moretti', 'Pop', '', 0, 'Pop', 0);

-- The queries the forms send: their templates as the forms write them,
-- the list they fill, and which of our statements answers them.
INSERT INTO queries (command, form, name, template, list_control, collection, match) VALUES
  ('FILLSQL', 'CINEMA', 'PROGRAMMA', 'SELECT titolo, sala, orario FROM programmazione WHERE citta = ''?''',
   'PROGRAMMA', 'FILM', 'filter'),
  ('FILLSQL', 'MUSICA', 'CLASSIFICA', 'SELECT posizione, titolo, artista FROM classifica WHERE genere = ''?''',
   'CLASSIFICA', 'CLASSIFICA', 'filter'),
  ('FILLSQL', 'EDICOLA', 'ARTICOLI', 'titolo LIKE ''%?%''', 'ARTICOLI_LISTA', 'ARTICOLI', 'title'),
  ('FILLFT', 'INFORMATICA', 'GLOSSARIO', '?', 'VOCI', 'GLOSSARIO', 'text');

INSERT INTO mappings (mapping, value, document) VALUES
  ('DESTINAZIONI', 'Roma', 611), ('DESTINAZIONI', 'Firenze', 612), ('DESTINAZIONI', 'Venezia', 613);

INSERT INTO insert_forms (form_number, reply) VALUES
  (1510, 'Grazie! Il tuo curriculum è stato registrato e sarà visibile alle aziende da domani.');
INSERT INTO form_fields (form_number, position, name) VALUES
  (1510, 1, 'NOME'), (1510, 2, 'COGNOME'), (1510, 3, 'CITTA'), (1510, 4, 'ETA'),
  (1510, 5, 'SETTORE'), (1510, 6, 'PATENTE'), (1510, 7, 'ESPERIENZE');

INSERT INTO detail_forms (form_number, collection, template) VALUES (1700, 'FILM', 'SCHEDA_FILM');
