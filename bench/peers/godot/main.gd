extends Node
# The peer comparison's Godot side: the scenes of peers.cpp, built from the same layout generator, stepped at 1/30 s
# frames (run with --fixed-fps 30) and 50 physics steps a second, timed in blocks of frames.
# Chosen by environment variables (run.sh sets them):
#   PEERS_SCENARIO  restaurant | updaters
#   PEERS_N         the restaurant's scale (1 or 10), or the number of updating objects
#   PEERS_CHEAP     1: one shared Tween node, zones that are not monitorable, walkers that look for nothing
#                   (run.sh also switches the physics engine to GodotPhysics through override.cfg)

const WARMUP_FRAMES = 30
const BLOCKS = 7
const BLOCK_FRAMES = 60
const TWEEN_SECONDS = 1.0

const Walker = preload("res://walker.gd")
const Ticker = preload("res://ticker.gd")

var label = ""
var enters = 0
var exits = 0
var frame = 0
var block_start = 0
var blocks = []
var layout_x = 0


# xorshift32, floats from its top 24 bits: LayoutRandom in peers.cpp.
func layout_value():
	layout_x ^= (layout_x << 13) & 0xFFFFFFFF
	layout_x ^= layout_x >> 17
	layout_x ^= (layout_x << 5) & 0xFFFFFFFF
	return float(layout_x >> 8) / 16777216.0


func layout_range(a, b):
	return a + (b - a) * layout_value()


func _ready():
	var scenario = OS.get_environment("PEERS_SCENARIO")
	var n = int(OS.get_environment("PEERS_N"))
	var cheap = OS.get_environment("PEERS_CHEAP") == "1"
	if scenario == "restaurant" and n > 0:
		build_restaurant(n, cheap)
		label = "restaurant scale=%d" % n
	elif scenario == "updaters" and n > 0:
		for i in range(n):
			var t = Node.new()
			t.set_script(Ticker)
			add_child(t)
		label = "updaters count=%d" % n
	else:
		printerr("set PEERS_SCENARIO to restaurant or updaters and PEERS_N to a count")
		get_tree().quit(2)


func build_restaurant(scale, cheap):
	var half = 20.0 * sqrt(scale)
	layout_x = 12345
	var box = BoxShape.new()
	box.extents = Vector3(1, 1, 1)
	for i in range(200 * scale):
		var area = Area.new()
		var shape = CollisionShape.new()
		shape.shape = box
		area.add_child(shape)
		var x = layout_range(-half + 1, half - 1)
		var z = layout_range(-half + 1, half - 1)
		area.translation = Vector3(x, 1, z)
		if cheap:
			area.monitorable = false
		area.connect("body_entered", self, "_on_enter")
		area.connect("body_exited", self, "_on_exit")
		add_child(area)
	# Godot's capsule runs along z and its height leaves out the caps: turned upright, 0.3 + 1.2 + 0.3 = 1.8 m.
	var capsule = CapsuleShape.new()
	capsule.radius = 0.3
	capsule.height = 1.2
	for i in range(100 * scale):
		var body = KinematicBody.new()
		body.set_script(Walker)
		var shape = CollisionShape.new()
		shape.shape = capsule
		shape.rotation_degrees = Vector3(90, 0, 0)
		shape.translation = Vector3(0, 0.9, 0)
		body.add_child(shape)
		var ax = layout_range(-half, half)
		var az = layout_range(-half, half)
		var bx = layout_range(-half, half)
		var bz = layout_range(-half, half)
		body.a = Vector3(ax, 0, az)
		body.b = Vector3(bx, 0, bz)
		body.length = max(0.1, body.a.distance_to(body.b))
		body.s = layout_range(0, 2.0 * body.length)
		body.translation = body.a
		if cheap:
			body.collision_mask = 0
		add_child(body)
	var shared = null
	if cheap:
		shared = Tween.new()
		add_child(shared)
	for i in range(1000 * scale):
		var coin = Spatial.new()
		var fx = layout_range(-half, half)
		var fz = layout_range(-half, half)
		var tx = layout_range(-half, half)
		var tz = layout_range(-half, half)
		var from = Vector3(fx, 0.5, fz)
		var to = Vector3(tx, 0.5, tz)
		coin.translation = from
		add_child(coin)
		var tween = shared
		if tween == null:
			tween = Tween.new()
			coin.add_child(tween)
		# There and back again, over and over: our endless yoyo.
		tween.interpolate_property(coin, "translation", from, to, TWEEN_SECONDS, Tween.TRANS_QUAD, Tween.EASE_OUT)
		tween.interpolate_property(coin, "translation", to, from, TWEEN_SECONDS, Tween.TRANS_QUAD, Tween.EASE_IN,
				TWEEN_SECONDS)
		if shared == null:
			tween.repeat = true
			tween.start()
	if shared != null:
		shared.repeat = true
		shared.start()


func _on_enter(_body):
	enters += 1


func _on_exit(_body):
	exits += 1


func _process(_delta):
	frame += 1
	if frame == WARMUP_FRAMES:
		block_start = OS.get_ticks_usec()
	elif frame > WARMUP_FRAMES and (frame - WARMUP_FRAMES) % BLOCK_FRAMES == 0:
		var now = OS.get_ticks_usec()
		blocks.append(float(now - block_start) / BLOCK_FRAMES)
		block_start = now
		if blocks.size() == BLOCKS:
			blocks.sort()
			var physics = ProjectSettings.get_setting("physics/3d/physics_engine")
			print("%s frame_us=%.1f enters=%d exits=%d frames=%d physics=%s" % [label, blocks[BLOCKS / 2], enters, exits,
					frame, physics])
			get_tree().quit()
