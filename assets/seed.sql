-- The database that a new installation starts with. The tables of results, bookings and one-time migrations are made
-- by the program when it opens the file. Ids are never handed out twice, so a new row inherits nothing of a deleted one.

CREATE TABLE Settings (
    fixed_top REAL,
    fixed_bottom REAL,
    fixed_left REAL,
    fixed_right REAL,
    auto_top INTEGER,
    auto_bottom INTEGER,
    auto_left INTEGER,
    auto_right INTEGER,
    min_cut_margin REAL,
    thickBlade REAL,
    unit TEXT,
    sheetPriority TEXT,
    piecePriority TEXT,
    lessThan REAL
);

CREATE TABLE Products (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT,
    price TEXT,
    isRotate TEXT,
    type INTEGER,
    width REAL,
    height REAL
);

CREATE TABLE Store (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    width REAL,
    height REAL,
    count INTEGER,
    productId INTEGER,
    priority INTEGER,
    trimTop REAL,
    trimBottom REAL,
    trimLeft REAL,
    trimRight REAL,
    type INTEGER,
    label TEXT NOT NULL DEFAULT ''
);

CREATE TABLE Orders (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT,
    date TEXT,
    showLabel TEXT,
    typeOptimal INTEGER
);

CREATE TABLE Order_details (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    count INTEGER,
    width REAL,
    height REAL,
    label TEXT,
    isEnable INTEGER,
    isSheet INTEGER,
    orderId INTEGER,
    productId INTEGER,
    typeRotate INTEGER,
    edgeTop INTEGER NOT NULL DEFAULT 0,
    edgeBottom INTEGER NOT NULL DEFAULT 0,
    edgeLeft INTEGER NOT NULL DEFAULT 0,
    edgeRight INTEGER NOT NULL DEFAULT 0,
    edgeSize INTEGER NOT NULL DEFAULT 2
);

CREATE INDEX Order_details_orderId ON Order_details (orderId);

-- Centimetres, no fixed trims, automatic trims on the top and right edges, a 4 mm blade.
INSERT INTO Settings VALUES (0, 0, 0, 0, 10, 0, 0, 10, 0, 0.4, 'CM', 'Auto', 'Auto', 0);

-- Sheet prices are toman per square metre, profile prices toman per metre. Sizes in centimetres; a profile's width is
-- the length of one bar. Materials with a grain or a printed decor keep their pieces' orientation.
INSERT INTO Products (id, name, price, isRotate, type, width, height) VALUES
    (1, 'ام دی اف شانزده میل', '480000', 'true', 1, 366, 183),
    (2, 'ام دی اف هشت میل', '330000', 'true', 1, 366, 183),
    (3, 'فیبر سه میل', '120000', 'true', 1, 366, 183),
    (4, 'نئوپان شانزده میل', '260000', 'true', 1, 366, 183),
    (5, 'نئوپان ملامینه هجده میل', '340000', 'false', 1, 366, 183),
    (6, 'تخته چندلایی هجده میل', '950000', 'false', 1, 244, 122),
    (7, 'هایگلاس هجده میل', '1150000', 'false', 1, 280, 122),
    (8, 'اچ پی ال', '1300000', 'false', 1, 305, 130),
    (9, 'شیشه ساده شش میل', '700000', 'true', 1, 321, 225),
    (10, 'آینه چهار میل', '850000', 'true', 1, 321, 225),
    (11, 'پروفیل دستگیره آلومینیومی', '180000', 'false', 2, 600, 0),
    (12, 'لوله رخت آویز', '90000', 'false', 2, 300, 0),
    (13, 'پروفیل درب آلومینیومی', '250000', 'false', 2, 600, 0);
